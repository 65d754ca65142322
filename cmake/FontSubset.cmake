# The game's font cut down to the glyphs the game can show, made by the build
# from the texts themselves: every template and string table under
# assets/Resources, every name table under assets/tables and the game's code
# (texts it puts together), plus printable ASCII. A new text brings its
# glyphs with it at the next build. The browser build ships the subset;
# tests/ui checks that every text is covered.
#   siegeline_font_subset(SOURCE_FONT OUTPUT) -> target siegeline_font_subset
find_program(SIEGELINE_PYFTSUBSET pyftsubset)
set(SIEGELINE_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The game's whole font (WenQuanYi Micro Hei, face 0), the subset's source")
set(SIEGELINE_FONT_SUBSET ${CMAKE_BINARY_DIR}/assets/FontSubset/Default.ttf)
function(siegeline_font_subset font output)
  if(NOT SIEGELINE_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset is missing (Debian: fonttools; scripts/bootstrap installs it)")
  endif()
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/Resources/*.json ${CMAKE_SOURCE_DIR}/assets/tables/*.csv
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(list_file ${CMAKE_BINARY_DIR}/font-subset/sources.txt)
  set(text_file ${CMAKE_BINARY_DIR}/font-subset/texts.txt)
  list(JOIN texts "\n" lines)
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}\n")
  add_custom_command(OUTPUT ${text_file}
    COMMAND ${CMAKE_COMMAND} -DOUT=${text_file} -DSOURCES=${list_file} -P ${CMAKE_SOURCE_DIR}/cmake/FontTexts.cmake
    DEPENDS ${texts} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/FontTexts.cmake
    COMMENT "Collecting the texts the font must cover" VERBATIM)
  # Hinting is dropped (the game rasterises its own glyphs); the metrics
  # and kerning stay, so texts measure as with the whole font.
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${SIEGELINE_PYFTSUBSET} ${font} --font-number=0 --text-file=${text_file} --unicodes=U+0020-007E
            --no-hinting --output-file=${output}
    DEPENDS ${text_file} ${font}
    COMMENT "Cutting the font down to the game's glyphs" VERBATIM)
  add_custom_target(siegeline_font_subset ALL DEPENDS ${output})
endfunction()
