// Where the game's picture goes in a window or on a screen, in output pixels: the largest 4:3
// rectangle, centred, with black bars around it. Text mode's 640x400 and graphics' 640x480 fill
// the same rectangle, as a monitor showed both at 4:3. A source reaches that rectangle "sharp":
// enlarged by whole factors with each pixel copied, then (only when the rectangle is no whole
// multiple of the source) smoothly reduced to it, so every source pixel keeps an even size
// within one output pixel instead of the 2,2,1,1,... rows of a direct stretch.
#pragma once

namespace desktop {

// The picture's shape on a monitor, and the size of the window at scale 1.
inline constexpr int PictureAspectWidth = 4;
inline constexpr int PictureAspectHeight = 3;
inline constexpr int PictureWidth = 640;
inline constexpr int PictureHeight = 480;

// Room a window manager's frame takes around a window (borders and title bar), so that a
// window of the chosen scale is seen whole.
inline constexpr int WindowFrameWidth = 16;
inline constexpr int WindowFrameHeight = 48;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The largest 4:3 rectangle inside `width` x `height` output pixels, centred; empty (w or h 0)
// for an empty area.
Rect PictureRect(int width, int height);

// The two steps from a `source_width` x `source_height` picture to `target`: whole factors for
// the copying step (each the smallest that reaches the target's size), then a smooth reduction
// unless the factors reach it exactly.
struct SharpSteps {
  int factor_x = 1;
  int factor_y = 1;
  bool smooth = false;
  bool operator==(const SharpSteps&) const = default;
};
SharpSteps SharpStepsFor(int source_width, int source_height, int target_width, int target_height);

// The largest whole multiple of 640x480 whose window, with its frame, fits a desktop's usable
// area of `usable_width` x `usable_height`; at least 1, also for a desktop smaller than that.
int WindowScaleFor(int usable_width, int usable_height);

}  // namespace desktop
