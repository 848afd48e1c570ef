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

# The container goes into the file twice: behind the image, where the program
# looks first, and, counted from its own start, into the image's own section
# .velumark.res (host/stylink/resources/container.h), which a strip keeps when it
# cuts off what lies behind the image.
set(VELUMARK_CONTAINER_COPY ${CMAKE_BINARY_DIR}/resources/velumark.res)
set(VELUMARK_RESBUILD_INPUTS
  --manifest ${CMAKE_BINARY_DIR}/resources/manifest.txt
  --inputs ${PROJECT_SOURCE_DIR}/src/resources)
add_custom_command(
  OUTPUT ${VELUMARK_CONTAINER_COPY}
  COMMAND resbuild ${VELUMARK_RESBUILD_INPUTS}
    --container ${VELUMARK_CONTAINER_COPY}
    --depfile ${CMAKE_BINARY_DIR}/resources/velumark.res.d
  DEPENDS resbuild ${VELUMARK_MANIFEST} ${VELUMARK_RESOURCE_TARGETS}
  DEPFILE ${CMAKE_BINARY_DIR}/resources/velumark.res.d
  COMMENT "Building the resources for the image's section"
  VERBATIM)
set(VELUMARK_CONTAINER_SECTION ${PROJECT_SOURCE_DIR}/tools/resbuild/container_section.cpp)
target_sources(velumark_image PRIVATE ${VELUMARK_CONTAINER_SECTION})
set_source_files_properties(${VELUMARK_CONTAINER_SECTION} PROPERTIES
  COMPILE_DEFINITIONS VELUMARK_CONTAINER_COPY="${VELUMARK_CONTAINER_COPY}"
  OBJECT_DEPENDS ${VELUMARK_CONTAINER_COPY})

add_custom_command(
  OUTPUT ${VELUMARK_PROGRAM_FILE}
  COMMAND resbuild ${VELUMARK_RESBUILD_INPUTS}
    --image $<TARGET_FILE:velumark_image>
    --output ${VELUMARK_PROGRAM_FILE}
    --depfile ${CMAKE_BINARY_DIR}/resources/velumark.d
  DEPENDS resbuild velumark_image ${VELUMARK_MANIFEST} ${VELUMARK_RESOURCE_TARGETS}
  DEPFILE ${CMAKE_BINARY_DIR}/resources/velumark.d
  COMMENT "Appending the resources to velumark"
  VERBATIM)
# The target is not called velumark: that name is the file itself (ninja velumark).
add_custom_target(velumark_program_file ALL DEPENDS ${VELUMARK_PROGRAM_FILE})
