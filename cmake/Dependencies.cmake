# Every outside library, found once. Game code reaches them only through
# the wrappers in src/platform/.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Bullet REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# tweeny is header-only.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

# The JSON type is part of the engine layer's interface (platform/serial/Json.h).
add_library(siegeline_json INTERFACE)
target_link_libraries(siegeline_json INTERFACE nlohmann_json::nlohmann_json)

# The rest only the engine layer links.
add_library(siegeline_deps INTERFACE)
target_include_directories(siegeline_deps SYSTEM INTERFACE
  ${TWEENY_INCLUDE_DIR} ${BULLET_INCLUDE_DIRS})
target_link_libraries(siegeline_deps INTERFACE
  siegeline_json CURL::libcurl PkgConfig::NETTLE PkgConfig::LIBZIP PkgConfig::STB
  ${BULLET_COLLISION_LIBRARY} ${BULLET_MATH_LIBRARY} Threads::Threads)

# The window host's libraries.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
add_library(siegeline_window_deps INTERFACE)
target_link_libraries(siegeline_window_deps INTERFACE
  SDL2::SDL2 SDL2_mixer::SDL2_mixer OpenGL::GL PkgConfig::EPOXY PkgConfig::IMGUI)
