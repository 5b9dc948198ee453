#include "host/desktop/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace desktop {

namespace {

// How far inside a window's frame a point must lie on a screen for the window to be on it:
// enough of the title bar to grab.
constexpr int64_t GraspableSide = 32;

// A side that fits `room`: the side itself when it does, else `room`, never below the smallest.
int64_t SideWithin(int64_t side, int64_t room) {
  return std::max<int64_t>(SmallestWindowSide, std::min(side, room));
}

// `start` moved so that [start, start + length) lies in [low, low + room), or `low` when the
// length is the larger.
int64_t StartWithin(int64_t start, int64_t length, int64_t low, int64_t room) {
  if (length >= room) return low;
  return std::clamp(start, low, low + room - length);
}

}  // namespace

WindowPlacement FitToScreen(const WindowPlacement& wanted, const Rect& usable) {
  WindowPlacement fitted = wanted;
  const int64_t room_w = int64_t{usable.w} - WindowFrameWidth;
  const int64_t room_h = int64_t{usable.h} - WindowFrameHeight;
  int64_t w = std::max<int64_t>(wanted.width, SmallestWindowSide);
  int64_t h = std::max<int64_t>(wanted.height, SmallestWindowSide);
  if (w > room_w || h > room_h) {
    // Shrunk by the side that is the further over, so that the shape stays.
    if (w * std::max<int64_t>(room_h, 1) > h * std::max<int64_t>(room_w, 1)) {
      h = h * room_w / w;
      w = room_w;
    } else {
      w = w * room_h / h;
      h = room_h;
    }
    w = SideWithin(w, room_w);
    h = SideWithin(h, room_h);
  }
  fitted.width = static_cast<int>(w);
  fitted.height = static_cast<int>(h);
  if (wanted.has_position) {
    fitted.x = static_cast<int>(StartWithin(wanted.x, w + WindowFrameWidth, usable.x, usable.w));
    fitted.y = static_cast<int>(StartWithin(wanted.y, h + WindowFrameHeight, usable.y, usable.h));
  }
  return fitted;
}

WindowPlacement CentredIn(const WindowPlacement& p, const Rect& usable) {
  if (p.has_position) return p;
  WindowPlacement centred = p;
  centred.has_position = true;
  const int64_t frame_w = int64_t{p.width} + WindowFrameWidth;
  const int64_t frame_h = int64_t{p.height} + WindowFrameHeight;
  centred.x = static_cast<int>(usable.x + std::max<int64_t>(0, (usable.w - frame_w) / 2));
  centred.y = static_cast<int>(usable.y + std::max<int64_t>(0, (usable.h - frame_h) / 2));
  return centred;
}

int ScreenOf(const WindowPlacement& placement, const std::vector<Screen>& screens) {
  if (!placement.has_position) return -1;
  const int64_t x = int64_t{placement.x} + GraspableSide, y = int64_t{placement.y} + GraspableSide;
  for (size_t i = 0; i < screens.size(); ++i) {
    const Rect& b = screens[i].bounds;
    if (x >= b.x && x < int64_t{b.x} + b.w && y >= b.y && y < int64_t{b.y} + b.h) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int FittingScale(int wanted, const Rect& usable) {
  return std::clamp(WindowScaleFor(usable.w, usable.h), 1, std::max(wanted, 1));
}

}  // namespace desktop
