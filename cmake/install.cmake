# cmake --install: the program and its fonts, the print preview, the manual
# pages, the desktop entry and the icon, laid out as a Linux system expects them
# under the prefix. The program finds its data directory as ../share/velumark and its window module
# in ../lib/velumark from its own folder, so the prefix can be anywhere; these destinations are
# fixed to keep that true.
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
