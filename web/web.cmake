# The web build (scripts/web.sh): the same program and host built for WebAssembly
# with emscripten, the page's canvas as its window. It makes build-web/ a folder a
# web server can serve as it is: index.html, its script, the wasm, the service
# worker, the icon.
#
# The resource file and the shipped fonts are built by the native tools of a
# native build (VELUMARK_NATIVE_BUILD, whose resbuild and fntconv scripts/web.sh
# builds first) and carried inside the wasm's file system.
set(VELUMARK_NATIVE_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH "A native build holding resbuild and fntconv")
set(VELUMARK_WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
# One image, linked whole: nothing is loaded at run time. Optimised for size,
# which is the page's load time.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# The program and the host, as the native build takes them, less what the page
# stands in for: the window module and its loader (the page is the window), the
# dynamic loader of code modules (the modules are linked in), libpng (the page's
# own image codecs read and write PNG).
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/host/*.cpp ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/host/display/window/|/host/display/window_module\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/host/stylink/resources/dl_loader\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/image/(read|write)_png\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/resources/(filesel|controls)/")
list(APPEND WEB_SOURCES ${PROJECT_SOURCE_DIR}/tools/prn/page.cpp ${PROJECT_SOURCE_DIR}/tools/prn/decode.cpp
  ${PROJECT_SOURCE_DIR}/tools/prn/laserjet.cpp ${PROJECT_SOURCE_DIR}/tools/prn/epson.cpp
  ${PROJECT_SOURCE_DIR}/tools/prn/pbm.cpp)
# The window's title is made as the SDL window makes it.
list(APPEND WEB_SOURCES ${PROJECT_SOURCE_DIR}/host/display/window/window_title.cpp)
add_library(velumark_web_objects OBJECT ${WEB_SOURCES})
target_precompile_headers(velumark_web_objects PRIVATE
  <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
  <filesystem> <functional> <map> <memory> <optional> <span> <string>
  <string_view> <vector>)
target_include_directories(velumark_web_objects PRIVATE ${CMAKE_BINARY_DIR}/generated)
# Compiled a dozen files to a unit: most of a file's compile here is the headers
# it shares with the rest, and the web build is a step of the test command. A
# file whose own internal names meet another's in a unit compiles alone.
set_target_properties(velumark_web_objects PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
foreach(alone host/bios/keyboard.cpp host/dos/machine.cpp host/stylink/graphics/turned_bitmap.cpp
        host/stylink/resources/module_header.cpp host/stylink/resources/string_set.cpp tools/prn/epson.cpp
        src/resources/filesel/file_list.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
add_executable(velumark_web ${CMAKE_BINARY_DIR}/linked_modules.cpp $<TARGET_OBJECTS:velumark_web_objects>)

# The code modules, linked into the program: each keeps its own sources but
# shares the program's binding; their entries, all called ControlEntry or
# SelectFile in the modules' own images, are renamed after the module so that
# they can live side by side, and the table the loader asks names them.
set(WEB_MODULE_DECLARATIONS "")
set(WEB_MODULE_ROWS "")
function(velumark_web_module name entry)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  target_compile_definitions(${name} PRIVATE ${entry}=${name}_${entry})
  target_precompile_headers(${name} REUSE_FROM velumark_web_objects)
  target_sources(velumark_web PRIVATE $<TARGET_OBJECTS:${name}>)
  set(WEB_MODULE_DECLARATIONS "${WEB_MODULE_DECLARATIONS}extern \"C\" void ${name}_${entry}();\n" PARENT_SCOPE)
  set(WEB_MODULE_ROWS "${WEB_MODULE_ROWS}    {\"${name}\", reinterpret_cast<void*>(&${name}_${entry})},\n" PARENT_SCOPE)
endfunction()
file(GLOB FILESEL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/filesel/*.cpp)
velumark_web_module(select_file_module SelectFile ${FILESEL_SOURCES})
velumark_web_module(scroll_bar_module ControlEntry ${PROJECT_SOURCE_DIR}/src/resources/controls/scroll_bar.cpp)
velumark_web_module(tool_button_module ControlEntry ${PROJECT_SOURCE_DIR}/src/resources/controls/tool_button.cpp)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/linked_modules.cpp CONTENT [[
#include "host/stylink/resources/linked_modules.h"

@WEB_MODULE_DECLARATIONS@
namespace stylink {

const LinkedModule kLinkedModules[] = {
@WEB_MODULE_ROWS@    {nullptr, nullptr},
};

}  // namespace stylink
]])

include(cmake/version.cmake)

# The resources: the native manifest with each code module named, not built.
file(READ ${PROJECT_SOURCE_DIR}/src/resources/manifest.txt WEB_MANIFEST)
string(REGEX REPLACE "module +\\$<TARGET_FILE:([a-z_]+)>" "linked   \\1" WEB_MANIFEST "${WEB_MANIFEST}")
file(WRITE ${CMAKE_BINARY_DIR}/resources/manifest.txt "${WEB_MANIFEST}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/manifest.txt)
file(GLOB_RECURSE WEB_RESOURCE_INPUTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/*.txt
  ${PROJECT_SOURCE_DIR}/src/resources/*.glyphs ${PROJECT_SOURCE_DIR}/src/resources/*.pbm)
file(GLOB SHIPPED_FONT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/fonts/shipped/*.glyphs)
set(WEB_PROGRAM_FILE ${VELUMARK_WEB_STAGE}/velumark)
add_custom_command(
  OUTPUT ${WEB_PROGRAM_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELUMARK_WEB_STAGE}/stylink/FONTS
  COMMAND ${VELUMARK_NATIVE_BUILD}/tools/resbuild/resbuild --manifest ${CMAKE_BINARY_DIR}/resources/manifest.txt
    --inputs ${PROJECT_SOURCE_DIR}/src/resources --container ${WEB_PROGRAM_FILE}
  COMMAND ${CMAKE_COMMAND} -DFNTCONV=${VELUMARK_NATIVE_BUILD}/tools/fnt/fntconv -DOUT=${VELUMARK_WEB_STAGE}/stylink/FONTS
    "-DSOURCES=${SHIPPED_FONT_SOURCES}" -P ${PROJECT_SOURCE_DIR}/web/fonts.cmake
  DEPENDS ${WEB_RESOURCE_INPUTS} ${VELUMARK_NATIVE_BUILD}/tools/resbuild/resbuild ${PROJECT_SOURCE_DIR}/web/fonts.cmake
  COMMENT "Resources and fonts for the page"
  VERBATIM)
add_custom_target(web_stage DEPENDS ${WEB_PROGRAM_FILE})
add_dependencies(velumark_web web_stage)
set_property(TARGET velumark_web APPEND PROPERTY LINK_DEPENDS ${WEB_PROGRAM_FILE})

# ASYNCIFY lets the program's waits give the page its thread back and resume;
# the program file and the fonts ride in the wasm's own file system, and one
# script runs in the page and under node (the node test sets wasmBinary).
set_target_properties(velumark_web PROPERTIES OUTPUT_NAME velumark SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_options(velumark_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sMODULARIZE=1 -sEXPORT_NAME=Velumark -sENVIRONMENT=web,node -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,NODEFS,ENV,addRunDependency,removeRunDependency -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -lidbfs.js -lnodefs.js
  --embed-file=${VELUMARK_WEB_STAGE}@/app)

# The page around the program, and its service worker stamped with the build's
# version once everything it keeps is there.
set(WEB_PAGE_FILES index.html page.js page.css)
foreach(file ${WEB_PAGE_FILES})
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/site/${file} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/dist/velumark.svg ${CMAKE_BINARY_DIR}/site/velumark.svg COPYONLY)
add_custom_command(TARGET velumark_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}/site -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
    -P ${PROJECT_SOURCE_DIR}/web/stamp.cmake
  VERBATIM)
