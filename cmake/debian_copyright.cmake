# brax_debian_copyright(LICENSE OUTPUT): the Debian copyright file in its
# machine-readable form, made from the licence at the root so the two
# never differ. The licence's "Copyright (c) ..." line gives the holders;
# the text after it is the licence, indented as the format wants (an empty
# line becomes " .").
function(brax_debian_copyright license output)
  file(STRINGS ${license} lines)
  set(holders "")
  set(body "")
  set(in_body FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      list(APPEND holders "${CMAKE_MATCH_1}")
      set(in_body TRUE)
    elseif(in_body)
      if(line STREQUAL "")
        string(APPEND body " .\n")
      else()
        string(APPEND body " ${line}\n")
      endif()
    endif()
  endforeach()
  if(NOT holders)
    message(FATAL_ERROR "${license}: no \"Copyright (c) ...\" line")
  endif()
  string(REGEX REPLACE "^ \\.\n" "" body "${body}")  # the empty line after the holders
  list(JOIN holders "\n " holders)
  file(WRITE ${output}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holders}
License: Expat
${body}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
endfunction()
