// The simulated host's pictures of the screen: NAME.png as a player sees it, and in text mode
// NAME.txt (characters as UTF-8, then attributes as hex), in graphics mode NAME.pix (640x480
// palette indices).
#pragma once

#include <string>

#include "pc/video/screen_render.h"
#include "pc/video/video_memory.h"

namespace host {

std::string TextDump(const pc::VideoState& state);
// False, with one line in `error` naming the first file not written whole, when any of them
// could not be written whole; the others are still written.
bool WriteShot(const std::string& dir, const std::string& name, const pc::VideoState& state,
               const pc::ScreenOverlay& overlay, std::string& error);

}  // namespace host
