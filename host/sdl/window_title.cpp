/*
 * Puts a timed message in the window title and saves screenshots, whose outcome becomes such a
 * message. Show sets a deadline, and Restore, polled with the current tick count, brings the plain
 * title back once it has passed.
 */
#include "host/sdl/window_title.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "host/desktop/command_name.h"
#include "host/desktop/screenshot.h"
#include "host/desktop/user_folders.h"

namespace sdlhost {
namespace {

// How long a screenshot's message stays in the title.
constexpr uint32_t TitleMessageMs = 4000;

}  // namespace

void WindowTitle::Show(const std::string& message) {
  window_.SetTitle(std::string(GameTitle) + " - " + message);
  // A newer message restarts the time: shown at tick 10000, it gives way at 14000, so Restore
  // needs a now_ms from this same SDL clock.
  until_ms_ = SDL_GetTicks() + TitleMessageMs;
}

void WindowTitle::Restore(uint32_t now_ms) {
  if (until_ms_ == 0 || now_ms < until_ms_) return;
  window_.SetTitle(GameTitle);
  until_ms_ = 0;
}

void TakeScreenshot(host::HostCore& core, WindowTitle& title) {
  pc::VideoState state;
  core.Machine().video.Snapshot(state);
  const std::time_t t = std::time(nullptr);
  const desktop::ScreenshotResult shot = desktop::SaveScreenshot(
      state, core.SteadyOverlay(), desktop::PicturesFolder(desktop::ProcessEnvironment()),
      *std::localtime(&t));
  if (shot.saved) {
    std::printf("Screenshot saved to %s\n", shot.path.string().c_str());
    std::fflush(stdout);
    // A game started from the desktop's menu has nobody reading what it prints.
    title.Show("screenshot saved to " + shot.path.string());
  } else {
    desktop::Warn("screenshot not saved: " + shot.error);
    title.Show("screenshot not saved: " + shot.error);
  }
}

}  // namespace sdlhost
