// Fitting a window to the screen it opens on: a window of ours is never larger than the
// screen's usable area (the desktop less its panels and docks) and never placed where its
// title bar cannot be grabbed. Sizes and places come from the settings, the command line and
// GRUNZEL_INTRO_WINDOW, all of them outside input: the sums here are made in 64 bits.
#pragma once

#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/desktop/window_placement.h"

namespace desktop {

// One screen of the desktop: its whole area and the part a window may take, in desktop pixels.
struct Screen {
  Rect bounds;
  Rect usable;
  bool operator==(const Screen&) const = default;
};

// `wanted` made to fit `usable`: a size larger than the usable area less the window's frame
// (WindowFrameWidth x WindowFrameHeight) shrinks to fit it, keeping its shape, but never below
// SmallestWindowSide; a place (when it has one) moves just far enough that the window with its
// frame lies inside the usable area, or starts at its top left corner when it is the larger.
WindowPlacement FitToScreen(const WindowPlacement& wanted, const Rect& usable);

// `p` with a place of its own when it has none: centred in `usable` with its frame, where a
// desktop's own centring (the inside on the whole screen) could push the frame's bottom off a
// screen with a panel.
WindowPlacement CentredIn(const WindowPlacement& p, const Rect& usable);

// The screen whose whole area holds the top left of a window at `placement` (the point just
// inside its frame's title bar); -1 for a placement without a position or off every screen.
int ScreenOf(const WindowPlacement& placement, const std::vector<Screen>& screens);

// The largest whole scale of 640x480, up to `wanted`, whose window with its frame fits `usable`;
// at least 1.
int FittingScale(int wanted, const Rect& usable);

}  // namespace desktop
