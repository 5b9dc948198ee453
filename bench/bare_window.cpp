// The floor our window's processor time is measured against: a bare SDL2 window of the game's
// size and renderer that shows a 640x480 streaming texture, written anew before each present,
// at a given rate and nothing else. bench/cpu.sh runs it beside the game.
//   bare_window [PRESENTS_PER_SECOND [SECONDS]]    defaults: 10 a second, until closed
//   bare_window --follow FRAME_LOG [SECONDS]        as many presents as the game's frame log
//                                                   (host/sdl/frame_log.h) counts, a second on
//   bare_window --with-audio ...                     also plays silence through an SDL audio
//                                                   device of the game's format and buffer size,
//                                                   so that SDL's own audio thread can be
//                                                   measured
// It prints the game's frame log lines on its standard output: "first frame at NS" after its
// first present, so that a caller can take its start-up time, and once a second "presents N at
// MS".
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/frame_log.h"
#include "host/sdl_renderer/renderer_choice.h"
#include "host/sdl_renderer/sharp_picture.h"

namespace {

constexpr double DefaultPresentsPerSecond = 10;
constexpr uint64_t MsPerSecond = 1000;

// The last present count in a frame log, 0 before there is one.
uint64_t LoggedPresents(const char* path) {
  std::ifstream in(path);
  std::string word;
  uint64_t count = 0, n = 0;
  while (in >> word) {
    if (word == "presents" && in >> n) count = n;
  }
  return count;
}

}  // namespace

// Silence, as the cheapest callback there is.
void SDLCALL Silence(void*, Uint8* out, int bytes) {
  std::memset(out, 0, size_t(bytes));
}

bool OpenSilentAudio() {
  SDL_AudioSpec want{}, have{};
  want.freq = sdlhost::AudioRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = sdlhost::AudioBufferFrames;
  want.callback = Silence;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return false;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

int main(int argc, char** argv) {
  const bool with_audio = argc > 1 && std::string(argv[1]) == "--with-audio";
  if (with_audio) argv += 1, argc -= 1;
  const bool follow = argc > 2 && std::string(argv[1]) == "--follow";
  const char* log = follow ? argv[2] : nullptr;
  if (follow) argv += 1, argc -= 1;
  double rate = argc > 1 && !follow ? std::atof(argv[1]) : DefaultPresentsPerSecond;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
  if (rate <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "usage: bare_window [PRESENTS_PER_SECOND [SECONDS]] (%s)\n",
                 SDL_GetError());
    return 1;
  }
  if (with_audio && !OpenSilentAudio()) {
    std::fprintf(stderr, "bare_window: no audio device (%s)\n", SDL_GetError());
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
  sdlhost::FrameLog frame_log(stdout);
  std::vector<uint32_t> pixels(size_t(desktop::PictureWidth) * desktop::PictureHeight);
  const uint64_t start = SDL_GetTicks64();
  const uint64_t end = seconds > 0 ? start + static_cast<uint64_t>(seconds * MsPerSecond) : 0;
  // Presents are spread evenly over each second; when following, a second shows as many as the
  // game made in the second before.
  uint64_t second_start = start, logged = log ? LoggedPresents(log) : 0;
  int64_t in_second = 0;  // the present's number within its second
  for (uint64_t shown = 0;; ++shown, ++in_second) {
    pixels[shown % pixels.size()] = static_cast<uint32_t>(shown);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), desktop::PictureWidth * sizeof(uint32_t));
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    frame_log.Presented(SDL_GetTicks64());
    uint64_t due = second_start + static_cast<uint64_t>(double(in_second + 1) * MsPerSecond / rate);
    if (due >= second_start + MsPerSecond) {
      second_start += MsPerSecond;
      if (log) {
        const uint64_t now_logged = LoggedPresents(log);
        rate = std::max<double>(1, double(now_logged - logged));
        logged = now_logged;
      }
      due = second_start;
      in_second = -1;
    }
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
