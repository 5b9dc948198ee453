#!/bin/sh
# Builds the page (grunzel.js, grunzel.wasm, index.html, grunzel.fli, the manifest, its icons
# the service worker and the PeerJS client for online play; page_files.txt lists them) into WEB_BUILD/bin with emscripten.
# Programs that run at build time (font tables, intro, icons) are built natively first, in
# WEB_BUILD/native-tools.
# Usage: host/web/build.sh [WEB_BUILD]   (default: build-web)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
web=$(realpath -m "${1:-$root/build-web}")
tools=$web/native-tools
jobs=${GRUNZEL_JOBS:-$(nproc)}
# Debian's emscripten finds its JavaScript modules (acorn) there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

cmake -S "$root" -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRUNZEL_TESTS=OFF \
  -DGRUNZEL_SDL_HOST=OFF -DGRUNZEL_BENCH=OFF >/dev/null
cmake --build "$tools" -j "$jobs" --target make_bitmap_fonts make_stroke_fonts make_intro \
  make_pig_icon

# The PeerJS client the page bundles comes from online play's pinned packages.
"$root/host/web/online/install.sh"

emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRUNZEL_TESTS=OFF \
  -DGRUNZEL_SDL_HOST=OFF -DGRUNZEL_BENCH=OFF -DGRUNZEL_WERROR=ON -DCMAKE_CXX_FLAGS=-fexceptions \
  -DSTB_INCLUDE_DIR=/usr/include/stb \
  -DGRUNZEL_FONT_GENERATOR="$tools/tools/make_bitmap_fonts" \
  -DGRUNZEL_STROKE_FONT_GENERATOR="$tools/tools/make_stroke_fonts" \
  -DGRUNZEL_INTRO_GENERATOR="$tools/tools/make_intro" \
  -DGRUNZEL_ICON_GENERATOR="$tools/tools/make_pig_icon" >/dev/null
cmake --build "$web" -j "$jobs" --target grunzel_web grunzel_intro_fli grunzel_web_page
