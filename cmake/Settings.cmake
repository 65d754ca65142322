# Build-time settings of the game. They are cache variables so a release
# build can set its own values without touching the code.
set(SIEGELINE_DES_KEY "Tw9r!Ln3" CACHE STRING "DES key of the save file and tables (8 ASCII characters)")
set(SIEGELINE_DES_IV "Pv4#sQ7e" CACHE STRING "DES initialisation vector (8 ASCII characters)")
set(SIEGELINE_DISPLAY_NAME "Siegeline" CACHE STRING "Name shown in the window title")
set(SIEGELINE_PACKAGE_ID "com.siegeline.game" CACHE STRING "Application package identifier")
set(SIEGELINE_REACHABILITY_URL "https://www.example.com/" CACHE STRING "Page fetched to test internet reachability")
# The game's ids at the advertising network: the application and one ad
# slot per format.
set(SIEGELINE_AD_APP_ID "5317204" CACHE STRING "Application id at the advertising network (7 digits)")
set(SIEGELINE_AD_SPLASH_ID "889312450" CACHE STRING "Ad slot of the splash advertisement")
set(SIEGELINE_AD_BANNER_ID "889312461" CACHE STRING "Ad slot of the banner")
set(SIEGELINE_AD_REWARD_ID "889312477" CACHE STRING "Ad slot of the rewarded video")
set(SIEGELINE_AD_INTERSTITIAL_ID "889312486" CACHE STRING "Ad slot of the full-screen video")
# The game's client id and token at the account service. The token is a
# secret: it is never logged.
set(SIEGELINE_ACCOUNT_CLIENT_ID "sgl7q2vw0k4m9x1rbt" CACHE STRING "Client id at the account service (18 characters)")
set(SIEGELINE_ACCOUNT_CLIENT_TOKEN "c81f0a3e9b52d7466e1fa09c3b7d28e5f04a6c19" CACHE STRING
    "Client token at the account service (40 characters)")

foreach(var SIEGELINE_DES_KEY SIEGELINE_DES_IV)
  string(LENGTH "${${var}}" len)
  if(NOT len EQUAL 8 OR NOT "${${var}}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${var} must be exactly 8 printable ASCII characters")
  endif()
  if("${${var}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${var} must not contain a quote or a backslash")
  endif()
endforeach()

foreach(var SIEGELINE_AD_APP_ID SIEGELINE_AD_SPLASH_ID SIEGELINE_AD_BANNER_ID SIEGELINE_AD_REWARD_ID
            SIEGELINE_AD_INTERSTITIAL_ID)
  if(NOT "${${var}}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${var} must be digits only")
  endif()
endforeach()

foreach(pair "SIEGELINE_ACCOUNT_CLIENT_ID;18" "SIEGELINE_ACCOUNT_CLIENT_TOKEN;40")
  list(GET pair 0 var)
  list(GET pair 1 want)
  string(LENGTH "${${var}}" len)
  if(NOT len EQUAL want OR NOT "${${var}}" MATCHES "^[A-Za-z0-9]+$")
    message(FATAL_ERROR "${var} must be exactly ${want} letters or digits")
  endif()
endforeach()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
  ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
