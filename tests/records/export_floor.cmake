# Fails when a command-line tool's build compiles a file, or includes a
# header, of any folder but common/, records/ and its own (the toolbox, the
# terminal, app/, the screens): the tools stand on the records floor alone.
# -DSOURCES=<every source compiled> -DINCLUDES=<their include folders>
# -DCOMPILER=<c++> -DROOT=<source tree> -DBUILD=<build tree>
# -DPROGRAM=<the tool, brax-export by default>
# -DFOLDERS=<its folders besides common and records, export by default; "a|b">
if(NOT PROGRAM)
  set(PROGRAM brax-export)
endif()
if(NOT FOLDERS)
  set(FOLDERS export)
endif()
set(allowed "^(${ROOT}/src/(common|records|${FOLDERS})/|${ROOT}/src/${PROGRAM}\\.cpp$|${BUILD}/include/(common|records|${FOLDERS})/)")
set(flags -std=c++20)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
list(LENGTH SOURCES count)
message(STATUS "${PROGRAM} compiles ${count} objects")
set(bad)
foreach(source IN LISTS SOURCES)
  if(NOT source MATCHES "${allowed}")
    list(APPEND bad "compiled: ${source}")
  endif()
  # What the compiler reads for it: every header, followed through the
  # include folders as the build does.
  execute_process(COMMAND ${COMPILER} ${flags} -MM ${source}
                  OUTPUT_VARIABLE deps ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot list the headers of ${source}: ${errors}")
  endif()
  string(REPLACE "\\\n" " " deps "${deps}")
  string(REGEX REPLACE "^[^:]*:" "" deps "${deps}")
  separate_arguments(deps UNIX_COMMAND "${deps}")
  foreach(dep IN LISTS deps)
    get_filename_component(dep ${dep} ABSOLUTE)
    if((dep MATCHES "^${ROOT}/src/" OR dep MATCHES "^${BUILD}/include/") AND NOT dep MATCHES "${allowed}")
      list(APPEND bad "${source} includes ${dep}")
    endif()
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no sources listed for ${PROGRAM}")
endif()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "${PROGRAM}'s build reaches beyond common/, records/ and ${FOLDERS}/:\n  ${text}")
endif()
