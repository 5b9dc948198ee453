// Where and how large a window of ours opens: remembered by the game between runs, and handed
// to the intro player so that its window takes the game's place. As text, "X,Y,WIDTH,HEIGHT"
// (the window's inside on the desktop, in desktop pixels), with ",fullscreen" after it when the
// window fills its screen, or "WIDTH,HEIGHT" alone for a window the desktop centres.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/desktop/picture_fit.h"

namespace desktop {

// Tells the intro player where to open; absent, it opens where its own rule says.
inline constexpr char IntroWindowVariable[] = "GRUNZEL_INTRO_WINDOW";

// Sizes outside these bounds are taken for a mistake, never for a window (SDL opens no window
// with a side over 16384).
inline constexpr int SmallestWindowSide = 64;
inline constexpr int LargestWindowSide = 16384;
// Places outside these bounds too: the 16-bit coordinates of the X protocol.
inline constexpr int SmallestWindowCoordinate = -32768;
inline constexpr int LargestWindowCoordinate = 32767;

struct WindowPlacement {
  bool has_position = false;  // false: centred on the desktop
  int x = 0, y = 0;
  int width = PictureWidth;
  int height = PictureHeight;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

std::string FormatPlacement(const WindowPlacement& placement);
// Nothing for text that is not a placement (wrong count of numbers, junk, a number out of its
// bounds), with the reason in `why` when given ("the width 16385 is not from 64 to 16384").
std::optional<WindowPlacement> ParsePlacement(std::string_view text, std::string* why = nullptr);

}  // namespace desktop
