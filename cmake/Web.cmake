# The browser build: the same game and window host compiled with emscripten
# to WebAssembly, with the C libraries that web/build-libs.sh builds from
# Debian's sources. Tools, tests, benchmarks, fuzzers and the Bullet
# reference backend stay out; the table files come from a native tablegen.
#
#   emcmake cmake -S . -B build-web -DSIEGELINE_WEB_PREFIX=... -DSIEGELINE_NATIVE_TABLEGEN=...
#   cmake --build build-web        -> build-web/dist/{index.html,siegeline.js,.wasm,.data}
set(SIEGELINE_WEB_PREFIX "$ENV{HOME}/.cache/siegeline-web/prefix" CACHE PATH
    "Libraries built by web/build-libs.sh")
set(SIEGELINE_NATIVE_TABLEGEN "" CACHE FILEPATH "A native tablegen, to build the table files")
# The font ships cut down to the game's own glyphs, where the game looks
# for it first (Resources "Fonts/Default").
include(${CMAKE_SOURCE_DIR}/cmake/FontSubset.cmake)
siegeline_font_subset(${SIEGELINE_FONT} ${SIEGELINE_FONT_SUBSET})
foreach(lib SDL2 SDL2_mixer zip z nettle imgui stb)
  if(NOT EXISTS "${SIEGELINE_WEB_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "lib${lib}.a is missing in ${SIEGELINE_WEB_PREFIX}: run web/build-libs.sh")
  endif()
endforeach()
if(NOT EXISTS "${SIEGELINE_NATIVE_TABLEGEN}")
  message(FATAL_ERROR "SIEGELINE_NATIVE_TABLEGEN must name a native tablegen (scripts/web builds one)")
endif()

set(web_prefix "${SIEGELINE_WEB_PREFIX}")
set(web_flags -fexceptions)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers ${web_flags}
  "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/Cxx20Compat.h")

file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# The grid backend answers the game's queries; the reference stays native.
list(FILTER web_sources EXCLUDE REGEX "/src/platform/physics/detail/BulletBackend\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/src/main\\.cpp$")

add_library(siegeline_web_game STATIC ${web_sources})
target_include_directories(siegeline_web_game PUBLIC
  ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated ${CMAKE_SOURCE_DIR}/web/compat)
target_include_directories(siegeline_web_game SYSTEM PUBLIC
  ${web_prefix}/include ${web_prefix}/include/SDL2 ${web_prefix}/include/stb ${web_prefix}/include/imgui)
# The files are preloaded into the virtual file system under /assets.
target_compile_definitions(siegeline_web_game PUBLIC
  SIEGELINE_ASSET_DIR="/assets" SIEGELINE_BUILD_ASSET_DIR="/assets" SIEGELINE_HAS_WINDOW=1)
target_compile_options(siegeline_web_game PRIVATE -O3)
# What runs outside a battle's frames (saves, tables, services, menus, start-up)
# is built for size: the download has a bar, and a battle's frame time stays.
set(web_size_dirs data services run screens/character screens/common screens/dialogs screens/equip screens/home
    screens/loading screens/pvp screens/result
    platform/account platform/ads platform/bundle platform/net platform/prefs platform/crypto platform/serial
    platform/debug platform/image platform/resources)
foreach(dir ${web_size_dirs})
  file(GLOB_RECURSE size_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  set_source_files_properties(${size_sources} TARGET_DIRECTORY siegeline_web_game PROPERTIES COMPILE_OPTIONS -Os)
endforeach()

# The table files, built natively with the configured key and vector.
set(web_sheets solider tank scene headicon matename flag random)
set(web_tables)
foreach(sheet ${web_sheets})
  list(APPEND web_tables ${CMAKE_BINARY_DIR}/assets/StreamingAssets/Configs/${sheet}.bytes)
endforeach()
add_custom_command(OUTPUT ${web_tables}
  COMMAND ${SIEGELINE_NATIVE_TABLEGEN} --build ${CMAKE_SOURCE_DIR}/assets/tables
          ${CMAKE_BINARY_DIR}/assets/StreamingAssets/Configs
  DEPENDS ${SIEGELINE_NATIVE_TABLEGEN}
  COMMENT "Building the encrypted table files" VERBATIM)
# The panel registry, written from the panel list by the same tablegen (which
# scripts/web rebuilds, so it holds the list as it is now).
set(web_panel_registry ${CMAKE_BINARY_DIR}/assets/Resources/Configs/PanelConfig.json)
add_custom_command(OUTPUT ${web_panel_registry}
  COMMAND ${SIEGELINE_NATIVE_TABLEGEN} --panels ${web_panel_registry}
  DEPENDS ${SIEGELINE_NATIVE_TABLEGEN} ${CMAKE_SOURCE_DIR}/src/ui/PanelList.h
  COMMENT "Writing the panel registry from the panel list" VERBATIM)
add_custom_target(siegeline_web_tables DEPENDS ${web_tables} ${web_panel_registry})

set(web_dist ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${web_dist})
add_executable(siegeline src/main.cpp)
set_target_properties(siegeline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_dist})
add_dependencies(siegeline siegeline_web_tables siegeline_font_subset siegeline_web_packed)
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Resources/*)
# Some resources ship smaller than in the tree, each file made by a script of
# web/ into a folder of the build that is preloaded in place of the tree's:
# the sounds as IMA ADPCM (a quarter of their PCM size; the game's WAV reader
# takes both), the PNGs deflated at zlib's best level (the same pixels).
find_program(SIEGELINE_PYTHON3 python3 REQUIRED)
set(web_packed)          # every file made
set(web_packed_options)  # the preload options that put them in place
function(web_pack folder pattern script)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Resources/${folder}/${pattern})
  set(out_dir ${CMAKE_BINARY_DIR}/web-packed/${folder})
  foreach(source ${sources})
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${out_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${SIEGELINE_PYTHON3} ${CMAKE_SOURCE_DIR}/web/${script} ${source} ${out_dir}/${name}
      DEPENDS ${source} ${CMAKE_SOURCE_DIR}/web/${script} VERBATIM)
    list(APPEND web_packed ${out_dir}/${name})
  endforeach()
  set(web_packed ${web_packed} PARENT_SCOPE)
  set(web_packed_options ${web_packed_options}
      "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Resources/${folder}/${pattern}"
      "SHELL:--preload-file ${out_dir}@/assets/Resources/${folder}" PARENT_SCOPE)
endfunction()
web_pack(Audio "*.wav" adpcm.py)
web_pack(Atlas "*.png" pngpack.py)
web_pack(Textures "*.png" pngpack.py)
add_custom_target(siegeline_web_packed DEPENDS ${web_packed})
# index.html and page.js are copied beside the program after it links: a
# change to either links it again, so the copy in dist/ is never stale.
set(web_page_files ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js)
set_property(TARGET siegeline APPEND PROPERTY LINK_DEPENDS ${web_page_files} ${web_resources} ${web_tables}
             ${web_panel_registry} ${SIEGELINE_FONT_SUBSET} ${web_packed})
# Only the frame loop's own callers can wait for the browser's next frame;
# the rest of the code is left uninstrumented.
set(web_async_only "main" "*RunWindow*" "sl::SdlHost::Run()")
list(JOIN web_async_only "','" web_async_list)
# Components register themselves from their own files: link the library whole.
target_link_libraries(siegeline PRIVATE -Wl,--whole-archive siegeline_web_game -Wl,--no-whole-archive
  ${web_prefix}/lib/libimgui.a ${web_prefix}/lib/libSDL2_mixer.a ${web_prefix}/lib/libSDL2.a
  ${web_prefix}/lib/libzip.a ${web_prefix}/lib/libz.a ${web_prefix}/lib/libnettle.a ${web_prefix}/lib/libstb.a)
target_link_options(siegeline PRIVATE ${web_flags} -O3
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  # The renderer needs no WebGL extension (all it uses is core WebGL 2); enabling
  # every one the browser offers (27 in Chromium) took about 17 ms at the context's creation.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
  -sASYNCIFY=1 "-sASYNCIFY_ONLY=['${web_async_list}']" -sASYNCIFY_STACK_SIZE=65536
  # SDL's own JavaScript calls these library helpers (named in a file: CMake mangles "$").
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-helpers.json
  "-sEXPORTED_RUNTIME_METHODS=['FS']" --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  # (SHELL: keeps CMake from folding the repeated option into one)
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Resources@/assets/Resources" ${web_packed_options}
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/StreamingAssets@/assets/StreamingAssets"
  # The files the build makes for the resource folder join the tree's there.
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/Resources@/assets/Resources"
  "SHELL:--preload-file ${SIEGELINE_FONT_SUBSET}@/assets/Resources/Fonts/Default.ttf")
# The page itself: our own HTML, beside the program.
add_custom_command(TARGET siegeline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${web_dist}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page.js ${web_dist}/page.js
  VERBATIM)
# emcc's JavaScript passes need Debian's shared Node modules (acorn, ...).
set_property(TARGET siegeline PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The browser test's check of the request type on fetch (web/test/fetch).
add_executable(siegeline_fetch_check ${CMAKE_SOURCE_DIR}/web/test/fetch/FetchCheck.cpp)
set_target_properties(siegeline_fetch_check PROPERTIES OUTPUT_NAME fetch-check SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fetch-check)
target_link_libraries(siegeline_fetch_check PRIVATE siegeline_web_game)
target_link_options(siegeline_fetch_check PRIVATE ${web_flags} -O2 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0)
set_property(TARGET siegeline_fetch_check PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
add_custom_command(TARGET siegeline_fetch_check POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/test/fetch/index.html ${CMAKE_BINARY_DIR}/fetch-check/index.html
  VERBATIM)
