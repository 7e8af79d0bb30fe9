# cmake -DBUILD=<build tree> -DDESTDIR=<staging folder> -P stage_install.cmake
# Installs the build into an emptied staging folder, as a packager does.
file(REMOVE_RECURSE ${DESTDIR})
set(ENV{DESTDIR} ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} with DESTDIR=${DESTDIR} failed: ${status}")
endif()
