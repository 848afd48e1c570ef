# Writes each shipped font's .FNT file with the native fntconv: cmake -DFNTCONV=
# -DOUT= -DSOURCES="a.glyphs;b.glyphs" -P fonts.cmake
foreach(source ${SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(TOUPPER ${name} name)
  execute_process(COMMAND ${FNTCONV} ${source} ${OUT}/${name}.FNT RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "fntconv could not write ${name}.FNT")
  endif()
endforeach()
