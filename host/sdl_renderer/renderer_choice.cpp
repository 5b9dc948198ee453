/*
 * Picks a window's renderer: an accelerated one where a graphics card does the drawing, otherwise
 * SDL's software renderer. A card is looked for before OpenGL is loaded, and the driver's name is
 * checked afterwards; nullptr from the first attempt leads to the fallback.
 */
#include "host/sdl_renderer/renderer_choice.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace sdlhost {

namespace {

// On Linux a graphics card shows as a render node; without one, OpenGL could only be emulated,
// and loading the emulation alone costs tens of megabytes.
bool MayHaveGraphicsCard() {
#ifdef __linux__
  // With the error code, a missing folder gives an empty loop instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    // A prefix test: renderD128 counts, card0 does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

bool EmulatesGraphicsCardInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  // Also matches "opengles2"; other drivers are taken as not emulated.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(GlRenderer) : nullptr;
  if (!name) return false;
  const std::string gl_renderer(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (gl_renderer.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

SDL_Renderer* CreateCardRendererFor(SDL_Window* window) {
  if (!MayHaveGraphicsCard()) return nullptr;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && EmulatesGraphicsCardInSoftware(renderer)) {
    // A window can have only one renderer, so this one must go before the fallback is created.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  return renderer;
}

void UseWindowPixelsDirectly() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Renderer* CreateRendererFor(SDL_Window* window) {
  SDL_Renderer* renderer = CreateCardRendererFor(window);
  if (!renderer) {
    // Has to precede the software renderer, which draws to the window's surface.
    UseWindowPixelsDirectly();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return renderer;
}

}  // namespace sdlhost
