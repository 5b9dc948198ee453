// What the page's canvas shows of the machine's screen, drawn anew only when the picture
// changed: what the game wrote, a blink phase that shows, the mouse cursor's cell.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine/machine.h"
#include "pc/video/screen_render.h"

namespace webhost {

class ScreenView {
 public:
  explicit ScreenView(pc::Machine& machine) : machine_(machine) {}

  // Draws the canvas if its picture changed by `now_ms`; returns how many milliseconds may pass
  // before the picture can change again without the game writing.
  double Present(double now_ms);
  // The canvas lost its picture (the intro drew over it): draw it again at the next chance.
  void Invalidate() { shown_once_ = false; }

 private:
  pc::ScreenOverlay Overlay(double now_ms);

  pc::Machine& machine_;
  pc::VideoState state_, fresh_;  // what the canvas shows; the newest copy of video memory
  pc::ScreenOverlay shown_overlay_;
  bool shown_once_ = false;
  bool page_pointer_hidden_ = false;
  double last_look_ms_ = -1e9;
  pc::RgbImage image_;
  std::vector<uint8_t> rgba_;
};

}  // namespace webhost
