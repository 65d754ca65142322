#!/usr/bin/env bash
# Builds the C libraries of the browser build with emcc from Debian's source
# packages, once, into a cache folder outside the repository:
#   $SIEGELINE_WEB_CACHE (default ~/.cache/siegeline-web)/{src,build,prefix}
# emscripten's own ports would download their sources, which this machine
# cannot do; Debian's sources come through apt with a private source list,
# so the system's apt configuration is left alone. Header-only libraries
# (nlohmann-json, tweeny, stb) are copied from their installed Debian packages.
# Safe to run again: a library whose stamp exists is not rebuilt.
set -euo pipefail
cache="${SIEGELINE_WEB_CACHE:-$HOME/.cache/siegeline-web}"
src="$cache/src"
build="$cache/build"
prefix="$cache/prefix"
mkdir -p "$src" "$build" "$prefix/include" "$prefix/lib"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# emscripten 3.1.6's node output fetches its .wasm when the runtime has a
# global fetch, which Node 18 and later have; CMake's size checks run such
# programs. Node without fetch reads the file as intended.
mkdir -p "$cache/bin"
printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' > "$cache/bin/node"
chmod +x "$cache/bin/node"
export EM_NODE_JS="$cache/bin/node"
jobs="$(nproc 2>/dev/null || echo 2)"
log() { echo "web-libs: $*" >&2; }

# A private apt state: the system's deb lines turned into deb-src lines.
aptdir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
          -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache" -o Debug::NoLocking=1)
fetch_source() {  # fetch_source SOURCE-PACKAGE -> prints the unpacked folder
  local pkg="$1"
  local dir
  dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)"
  if [ -z "$dir" ]; then
    if [ ! -f "$aptdir/updated" ]; then
      mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
      : > "$aptdir/sources.list"
      for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        case "$f" in
          *.sources)
            awk 'BEGIN{RS=""; FS="\n"} {
                   types=""; uris=""; suites=""; comps=""; signed="";
                   for (i = 1; i <= NF; i++) {
                     if ($i ~ /^Types:/) types = $i; else if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs: */, "", uris) }
                     else if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites: */, "", suites) }
                     else if ($i ~ /^Components:/) { comps = $i; sub(/^Components: */, "", comps) }
                     else if ($i ~ /^Signed-By:/) { signed = $i; sub(/^Signed-By: */, "", signed) } }
                   if (types !~ /deb/ || uris == "") next;
                   n = split(suites, s, " ");
                   for (k = 1; k <= n; k++)
                     printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), uris, s[k], comps }' \
              "$f" >> "$aptdir/sources.list" ;;
          *) sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$aptdir/sources.list" ;;
        esac
      done
      log "reading Debian's source lists"
      apt-get "${apt_opts[@]}" -q update >&2
      touch "$aptdir/updated"
    fi
    log "fetching the source of $pkg"
    # The newest source first; a mirror without the security suite's
    # sources still has the release's.
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    (cd "$src" && { apt-get "${apt_opts[@]}" -q source --download-only "$pkg" >&2 ||
                    { [ -n "$codename" ] && rm -f "$pkg"_* &&
                      apt-get "${apt_opts[@]}" -q source --download-only "$pkg/$codename" >&2; }; } &&
       for dsc in "$pkg"_*.dsc; do dpkg-source --no-check -x "$dsc" >&2; done)
    dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)"
  fi
  [ -n "$dir" ] || { log "no source folder for $pkg"; exit 1; }
  echo "$dir"
}

done_stamp() { [ -f "$prefix/.built-$1" ]; }
mark_done() { touch "$prefix/.built-$1"; }

emcmake_build() {  # emcmake_build NAME SOURCE-DIR cmake-args...
  local name="$1" dir="$2"
  shift 2
  rm -rf "$build/$name"
  emcmake cmake -S "$dir" -B "$build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$EM_NODE_JS" "$@" >&2
  cmake --build "$build/$name" -j "$jobs" >&2
  cmake --install "$build/$name" >&2
}

# SDL2: video (WebGL through emscripten's canvas), events, touch, audio.
if ! done_stamp sdl2; then
  dir="$(fetch_source libsdl2)"
  log "building SDL2"
  emcmake_build sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_CPUINFO=ON
  mark_done sdl2
fi

# SDL2_mixer with WAV only: the game's sounds are WAV files it decodes itself.
if ! done_stamp sdl2-mixer; then
  dir="$(fetch_source libsdl2-mixer)"
  log "building SDL2_mixer"
  emcmake_build sdl2-mixer "$dir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  mark_done sdl2-mixer
fi

# zlib, for libzip.
if ! done_stamp zlib; then
  dir="$(fetch_source zlib)"
  log "building zlib"
  rm -rf "$build/zlib" && cp -a "$dir" "$build/zlib"
  (cd "$build/zlib" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" >&2 &&
     emmake make -j "$jobs" libz.a >&2 && emmake make install >&2)
  mark_done zlib
fi

# libzip: asset bundles.
if ! done_stamp libzip; then
  dir="$(fetch_source libzip)"
  log "building libzip"
  emcmake_build libzip "$dir" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  mark_done libzip
fi

# nettle: DES-CBC and Base64 (no public-key part, so no GMP).
if ! done_stamp nettle; then
  dir="$(fetch_source nettle)"
  log "building nettle"
  rm -rf "$build/nettle" && cp -a "$dir" "$build/nettle"
  (cd "$build/nettle" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
     --disable-shared --enable-static --disable-public-key --disable-assembler --disable-documentation \
     --disable-openssl --disable-fat >&2 &&
     emmake make -j "$jobs" AUTOHEADER=: AUTOCONF=: libnettle.a >&2 &&
     emmake make AUTOHEADER=: AUTOCONF=: install-headers install-static >&2)
  mark_done nettle
fi

# Dear ImGui with its SDL and OpenGL ES 3 backends (the debug overlay and the ad overlays).
if ! done_stamp imgui; then
  dir="$(fetch_source imgui)"
  log "building Dear ImGui"
  rm -rf "$build/imgui" && mkdir -p "$build/imgui"
  objs=()
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
           backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp misc/cpp/imgui_stdlib.cpp; do
    o="$build/imgui/$(basename "$f" .cpp).o"
    em++ -O2 -std=c++17 -I"$dir" -I"$prefix/include/SDL2" -DIMGUI_IMPL_OPENGL_ES3 -c "$dir/$f" -o "$o" >&2
    objs+=("$o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  mkdir -p "$prefix/include/imgui/backends"
  cp "$dir"/*.h "$prefix/include/imgui/"
  cp "$dir"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
  cp "$dir"/backends/imgui_impl_sdl.h "$dir"/backends/imgui_impl_opengl3.h "$dir"/backends/imgui_impl_opengl3_loader.h \
     "$prefix/include/imgui/backends/"
  mark_done imgui
fi

# Header-only libraries from their Debian packages, and stb's implementations.
if ! done_stamp headers; then
  for h in /usr/include/nlohmann /usr/include/tweeny /usr/include/stb; do
    [ -d "$h" ] || { log "missing $h (run scripts/bootstrap)"; exit 1; }
    rm -rf "$prefix/include/$(basename "$h")"
    cp -a "$h" "$prefix/include/"
  done
  cat > "$build/stb_impl.c" <<'C'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
C
  emcc -O2 -I"$prefix/include/stb" -c "$build/stb_impl.c" -o "$build/stb_impl.o" >&2
  emar rcs "$prefix/lib/libstb.a" "$build/stb_impl.o"
  mark_done headers
fi
log "libraries ready in $prefix"
