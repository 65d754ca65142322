# Build-time settings of the game. They are cache variables so a release
# build can set its own values without touching the code.
set(SIEGELINE_DES_KEY "Tw9r!Ln3" CACHE STRING "DES key of the save file and tables (8 ASCII characters)")
set(SIEGELINE_DES_IV "Pv4#sQ7e" CACHE STRING "DES initialisation vector (8 ASCII characters)")
set(SIEGELINE_DISPLAY_NAME "Siegeline" CACHE STRING "Name shown in the window title")
set(SIEGELINE_PACKAGE_ID "com.siegeline.game" CACHE STRING "Application package identifier")
set(SIEGELINE_REACHABILITY_URL "https://www.example.com/" CACHE STRING "Page fetched to test internet reachability")

foreach(var SIEGELINE_DES_KEY SIEGELINE_DES_IV)
  string(LENGTH "${${var}}" len)
  if(NOT len EQUAL 8 OR NOT "${${var}}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${var} must be exactly 8 printable ASCII characters")
  endif()
  if("${${var}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${var} must not contain a quote or a backslash")
  endif()
endforeach()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
  ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
