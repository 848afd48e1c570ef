# The version velumark --version shows: the project's version, and the git commit
# the sources were built from when they are a git checkout. The header is written
# at every build but replaced only when its text changes, so a new commit
# recompiles only the two mains that show it.
set(VELUMARK_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/velumark_version.h)
add_custom_target(velumark_version
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DVERSION=${PROJECT_VERSION}
    -DOUTPUT=${VELUMARK_VERSION_HEADER}
    -P ${CMAKE_CURRENT_LIST_DIR}/write_version.cmake
  BYPRODUCTS ${VELUMARK_VERSION_HEADER}
  COMMENT "Version header"
  VERBATIM)
foreach(target velumark_image velumark-prn velumark_web_objects)
  if(NOT TARGET ${target})
    continue()
  endif()
  add_dependencies(${target} velumark_version)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endforeach()
