# Writes OUTPUT, the version header, from VERSION and the commit of SOURCE_DIR
# (none when it is no git checkout or git is missing).
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
set(text "// Written by the build (cmake/write_version.cmake).\n#pragma once\ninline constexpr const char* kVelumarkVersion = \"${VERSION}\";\ninline constexpr const char* kVelumarkCommit = \"${commit}\";\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
