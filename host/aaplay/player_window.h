// Plays decoded frames once in a window, at the animation's speed, with the game window's
// conventions: a 4:3 window at the largest whole multiple of 640x480 that fits the desktop, the
// 320x200 frames shown 4:3 as a VGA monitor shows them, sharp at any size, resizable with black
// bars, Alt+Enter and F11 for borderless full screen. Esc, Enter, Space, a mouse button or
// closing the window end it early.
// When the game runs it, GRUNZEL_INTRO_WINDOW holds the game window's placement
// (host/desktop/window_placement.h): the player then opens in the same place at the same size,
// or fills the same screen; without it, or with text that is no placement, it opens centred.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lib/fli/fli_image.h"

namespace aaplay {

// Gives the next frame to show, or nothing at the end of the animation.
using NextFrame = std::function<const fli::Image*()>;

// Shows the frames of `next` (each of width x height), one every `frame_delay_us`. Returns
// false, with the reason in `error`, when no window can be opened.
bool PlayInWindow(int width, int height, const NextFrame& next, uint32_t frame_delay_us,
                  std::string& error);

}  // namespace aaplay
