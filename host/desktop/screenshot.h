// The player's screenshot (Ctrl+F5): the screen as the window shows it, 640x480 in both modes
// (text mode's 400 rows scaled to 480 the window's way), as a PNG in the pictures folder, never
// in place of an earlier one.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "pc/video/screen_render.h"
#include "pc/video/video_memory.h"

namespace desktop {

struct ScreenshotResult {
  bool saved = false;
  std::filesystem::path path;  // where it went, when saved
  std::string error;           // one line, when not
};

// Saves `state` as shown with `overlay` into `folder` (made when missing), named for `local`.
ScreenshotResult SaveScreenshot(const pc::VideoState& state, const pc::ScreenOverlay& overlay,
                                const std::filesystem::path& folder, const std::tm& local);

}  // namespace desktop
