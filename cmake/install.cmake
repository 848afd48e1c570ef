# cmake --install: the program and its fonts, the print preview, the manual
# pages, the desktop entry, the icons, the AppStream metainfo and the licences,
# laid out as a Linux system expects them under the prefix. The program finds its
# data directory as ../share/velumark and its window module in ../lib/velumark
# from its own folder, so the prefix can be anywhere; these destinations are fixed
# to keep that true.
install(PROGRAMS ${VELUMARK_PROGRAM_FILE} DESTINATION bin)
# cmake --install --strip strips targets only; the program file is stripped as a
# target would be. The strip cuts off the container behind the image, and the
# program then reads the copy in its own section.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/velumark\"
                    RESULT_VARIABLE velumark_stripped)
    if(NOT velumark_stripped EQUAL 0)
      message(FATAL_ERROR \"cannot strip bin/velumark\")
    endif()
  endif()")
install(TARGETS velumark-prn DESTINATION bin)
# The window backend, which the program loads from ../lib/velumark when it opens a
# window.
install(TARGETS velumark_window LIBRARY DESTINATION lib/velumark)
install(DIRECTORY ${CMAKE_BINARY_DIR}/stylink/ DESTINATION share/velumark)
install(FILES ${PROJECT_SOURCE_DIR}/dist/velumark.1 ${PROJECT_SOURCE_DIR}/dist/velumark-prn.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/dist/velumark.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/velumark.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/dist/velumark.metainfo.xml DESTINATION share/metainfo
        RENAME org.velumark.velumark.metainfo.xml)
# The project's licence, and the fonts' notices, which their licence asks to go
# with the program's documentation.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/velumark)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/fonts/LICENSE DESTINATION share/doc/velumark RENAME LICENSE.fonts)

# PNG icons for desktops without an SVG loader: rendered from the SVG where
# rsvg-convert is there, else the copies in dist/icons (made the same way).
find_program(RSVG_CONVERT rsvg-convert)
set(VELUMARK_ICON_SIZES 16 32 48 64 128 256)
foreach(size ${VELUMARK_ICON_SIZES})
  set(icon ${PROJECT_SOURCE_DIR}/dist/icons/velumark-${size}.png)
  if(RSVG_CONVERT)
    set(icon ${CMAKE_BINARY_DIR}/icons/velumark-${size}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${PROJECT_SOURCE_DIR}/dist/velumark.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/dist/velumark.svg
      COMMENT "Rendering the ${size} x ${size} icon"
      VERBATIM)
    list(APPEND VELUMARK_RENDERED_ICONS ${icon})
  endif()
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME velumark.png)
endforeach()
if(RSVG_CONVERT)
  add_custom_target(velumark_icons ALL DEPENDS ${VELUMARK_RENDERED_ICONS})
endif()
