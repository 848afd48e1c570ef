# The program file: the linked image velumark_image with the resource container
# of src/resources/manifest.txt behind it, written as ${CMAKE_BINARY_DIR}/velumark.
#
# The manifest may name build products with generator expressions
# ($<TARGET_FILE:some_module>); a part of the build that makes such an input adds
# its target to the global property VELUMARK_RESOURCE_TARGETS, before this file
# is included, so that it is built first.
set(VELUMARK_MANIFEST ${PROJECT_SOURCE_DIR}/src/resources/manifest.txt)
set(VELUMARK_PROGRAM_FILE ${CMAKE_BINARY_DIR}/velumark)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/resources/manifest.txt INPUT ${VELUMARK_MANIFEST})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELUMARK_MANIFEST})
get_property(VELUMARK_RESOURCE_TARGETS GLOBAL PROPERTY VELUMARK_RESOURCE_TARGETS)

add_custom_command(
  OUTPUT ${VELUMARK_PROGRAM_FILE}
  COMMAND resbuild
    --manifest ${CMAKE_BINARY_DIR}/resources/manifest.txt
    --inputs ${PROJECT_SOURCE_DIR}/src/resources
    --image $<TARGET_FILE:velumark_image>
    --output ${VELUMARK_PROGRAM_FILE}
    --depfile ${CMAKE_BINARY_DIR}/resources/velumark.d
  DEPENDS resbuild velumark_image ${VELUMARK_MANIFEST} ${VELUMARK_RESOURCE_TARGETS}
  DEPFILE ${CMAKE_BINARY_DIR}/resources/velumark.d
  COMMENT "Appending the resources to velumark"
  VERBATIM)
# The target is not called velumark: that name is the file itself (ninja velumark).
add_custom_target(velumark_program_file ALL DEPENDS ${VELUMARK_PROGRAM_FILE})
