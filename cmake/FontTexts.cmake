# cmake -DOUT=FILE -DSOURCES=LISTFILE -P FontTexts.cmake
# Writes every character of the listed files (templates, string tables, name
# tables, the game's code) into one UTF-8 file: the text the font subset
# keeps the glyphs of.
file(STRINGS "${SOURCES}" files)
file(WRITE "${OUT}.part" "")
foreach(f ${files})
  file(READ "${f}" text)
  file(APPEND "${OUT}.part" "${text}\n")
endforeach()
file(RENAME "${OUT}.part" "${OUT}")
