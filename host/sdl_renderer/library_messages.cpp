#include "host/sdl_renderer/library_messages.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(__unix__)
#include <dlfcn.h>
#endif

namespace sdlhost {
namespace {

bool DebugWanted() {
  const char* value = std::getenv("GRUNZEL_DEBUG");
  return value && *value && std::strcmp(value, "0") != 0;
}

void SDLCALL DropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

#if defined(__unix__)
// ALSA's library prints its errors (a sound card it cannot find, an unknown device) through a
// handler of this shape, which a program may replace; SDL loads the library, so it is found
// by name rather than linked.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}
constexpr const char* AlsaLibrary = "libasound.so.2";

void QuietAlsa() {
  // Kept loaded for the run: SDL opens the same library, whose handler this sets.
  void* alsa = dlopen(AlsaLibrary, RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen(AlsaLibrary, RTLD_LAZY);
  if (!alsa) return;  // no ALSA, no messages of it
  if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(DropAlsaMessage);
  }
}
#endif

}  // namespace

void QuietLibraryMessages() {
  if (DebugWanted()) return;
  SDL_LogSetOutputFunction(DropSdlMessage, nullptr);
#ifdef __linux__
  // Wayland's library finds its display through XDG_RUNTIME_DIR; without it (and without a
  // display of its own named), trying it only prints a complaint to standard error.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") &&
      !SDL_getenv("XDG_RUNTIME_DIR")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");  // offscreen: so that "no display" is said
  }
#endif
}

void QuietSoundLibraryMessages() {
#if defined(__unix__)
  if (!DebugWanted()) QuietAlsa();
#endif
}

}  // namespace sdlhost
