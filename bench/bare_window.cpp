// The floor our window's processor time is measured against: a bare SDL2 window of the game's
// size and renderer that shows a 640x480 streaming texture, written anew before each present,
// at a given rate and nothing else. bench/cpu.sh runs it beside the game.
//   bare_window [PRESENTS_PER_SECOND [SECONDS]]    defaults: 10 a second, until closed
// After its first present it prints "first frame at NS" (the system clock in nanoseconds), so
// that a caller can take its start-up time.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/sdl_renderer/renderer_choice.h"
#include "host/sdl_renderer/sharp_picture.h"

namespace {

constexpr double DefaultPresentsPerSecond = 10;
constexpr uint64_t MsPerSecond = 1000;

int64_t SystemClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  const double rate = argc > 1 ? std::atof(argv[1]) : DefaultPresentsPerSecond;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
  if (rate <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "usage: bare_window [PRESENTS_PER_SECOND [SECONDS]] (%s)\n",
                 SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, desktop::PictureWidth, desktop::PictureHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = desktop::WindowScaleFor(usable.w, usable.h);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, desktop::PictureWidth * scale,
                                        desktop::PictureHeight * scale, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? sdlhost::CreateRendererFor(window) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, sdlhost::PictureFormat, SDL_TEXTUREACCESS_STREAMING,
                                   desktop::PictureWidth, desktop::PictureHeight)
               : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint32_t> pixels(size_t(desktop::PictureWidth) * desktop::PictureHeight);
  const uint64_t start = SDL_GetTicks64();
  const uint64_t end = seconds > 0 ? start + static_cast<uint64_t>(seconds * MsPerSecond) : 0;
  for (uint64_t shown = 0;; ++shown) {
    pixels[shown % pixels.size()] = static_cast<uint32_t>(shown);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), desktop::PictureWidth * sizeof(uint32_t));
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (shown == 0) {
      std::printf("first frame at %lld\n", static_cast<long long>(SystemClockNs()));
      std::fflush(stdout);
    }
    const uint64_t due = start + static_cast<uint64_t>((shown + 1) * MsPerSecond / rate);
    for (uint64_t now = SDL_GetTicks64(); now < due; now = SDL_GetTicks64()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(due - now)) && event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
    if (end && SDL_GetTicks64() >= end) break;
  }
  SDL_Quit();
  return 0;
}
