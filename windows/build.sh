#!/bin/sh
# Builds the Windows programs (Grunzel.exe, aaplay.exe, launcher.exe, grunzel-sim.exe, with
# grunzel.fli and SDL2.dll beside them) into WINDOWS_BUILD/bin, cross-compiled with mingw-w64.
# Programs that run at build time (font tables, icon, intro) are built natively first, in
# WINDOWS_BUILD/native-tools.
# Usage: windows/build.sh [WINDOWS_BUILD]   (default: build-windows)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
win=$(realpath -m "${1:-$root/build-windows}")
tools=$win/native-tools
jobs=${GRUNZEL_JOBS:-$(nproc)}
export GRUNZEL_JOBS="$jobs"

"$root/tools/install-dependencies" build windows

# The generators, by the names their folders give them; each is used when this tree has it.
generators="make_bitmap_fonts:GRUNZEL_FONT_GENERATOR make_stroke_fonts:GRUNZEL_STROKE_FONT_GENERATOR
make_pig_icon:GRUNZEL_ICON_GENERATOR make_intro:GRUNZEL_INTRO_GENERATOR"
cmake -S "$root" -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRUNZEL_TESTS=OFF \
  -DGRUNZEL_SDL_HOST=OFF -DGRUNZEL_BENCH=OFF >/dev/null
known=$(cmake --build "$tools" --target help | sed -n 's/^\([A-Za-z0-9_]*\): .*/\1/p')
targets=""
variables=""
for pair in $generators; do
  target=${pair%%:*}
  if echo "$known" | grep -qx "$target"; then
    targets="$targets $target"
    variables="$variables -D${pair#*:}=$tools/tools/$target"
  fi
done
# shellcheck disable=SC2086
cmake --build "$tools" -j "$jobs" --target $targets

# shellcheck disable=SC2086
cmake -S "$root" -B "$win" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DGRUNZEL_TESTS=OFF -DGRUNZEL_BENCH=OFF $variables >/dev/null
cmake --build "$win" -j "$jobs"
