#!/bin/sh
# Builds SDL2 for Windows from Debian's own source package of libsdl2 and installs it into
# BUILD_DIR/sdl2/install, once: a finished install is kept and reused.
# Only what the game and the animation player use is built: video, audio, events, timers,
# threads, joysticks and game controllers (with XInput and HIDAPI, through which Windows
# reaches most gamepads), with the dummy drivers for tests.
# Usage: build-sdl2.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$(realpath "$1")
sdl=$(realpath -m "$2/sdl2")
install_dir=$sdl/install
# Subsystems and drivers the programs do not use (SDL_GetBasePath needs the filesystem one).
off=""
for option in SDL_STATIC SDL_TEST SDL_TESTS SDL2_DISABLE_UNINSTALL SDL_HAPTIC SDL_SENSOR \
  SDL_POWER SDL_LOCALE SDL_MISC SDL_VULKAN SDL_OPENGLES SDL_DISKAUDIO SDL_OFFSCREEN SDL_CCACHE; do
  off="$off -D$option=OFF"
done
# A finished build is kept as long as it was built with these options.
stamp="libsdl2 $off"
if [ -e "$install_dir/.complete" ] && [ "$(cat "$install_dir/.complete")" = "$stamp" ]; then
  exit 0
fi

rm -rf "$sdl/build" "$install_dir"
tree=$(sh "$source_dir/windows/debian-source.sh" libsdl2 "$sdl/src")

# shellcheck disable=SC2086
cmake -S "$tree" -B "$sdl/build" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install_dir" \
  -DSDL_SHARED=ON -DSDL2_DISABLE_SDL2MAIN=OFF -DSDL_DUMMYAUDIO=ON -DSDL_DUMMYVIDEO=ON $off >"$sdl/configure.log"
cmake --build "$sdl/build" -j "${GRUNZEL_JOBS:-4}" >"$sdl/build.log"
cmake --install "$sdl/build" >"$sdl/install.log"
echo "$stamp" >"$install_dir/.complete"
