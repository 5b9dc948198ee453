// What a window shows of the game: the screen as the player sees it at a moment of wall time
// (HostCore::OverlayAt), drawn anew only when the picture changed (what the game wrote, a
// blink phase that shows, the mouse pointer's cell), and then only in the rows that changed: a
// blinking cursor costs its one text row. Any host with a window uses it from the thread that
// owns the window; it starts no thread of its own.
#pragma once

#include <cstdint>

#include "host/core/host_core.h"

namespace host {

class ScreenPresenter {
 public:
  explicit ScreenPresenter(HostCore& core) : core_(core) {}

  // The picture to show at wall time `now_ms` (0x00RRGGBB words), or nullptr while the one
  // shown last still holds; Changed() then tells which of its rows are new.
  const pc::XrgbImage* Frame(int64_t now_ms);
  const pc::RowBands& Changed() const { return picture_.Changed(); }
  // The window lost its picture (uncovered, resized): the next Frame draws it again.
  void Invalidate() {
    shown_once_ = false;
    picture_.Invalidate();
  }
  // Whether the game wrote to video memory between the last two Frames.
  bool Drawing() const { return drawing_; }
  // How long after wall time `now_ms` the last Frame's screen next changes by itself (a blink
  // phase of what blinks on it turning).
  double MsUntilOwnChange(double now_ms) const {
    return MsUntilBlinkTurn(now_ms, cursor_blinks_, text_blinks_);
  }
  // Whether the last Frame's screen shows the game's own mouse pointer.
  bool PointerShown() const { return shown_overlay_.mouse_column >= 0; }

 private:
  HostCore& core_;
  pc::VideoState state_;  // what the window shows
  pc::ScreenOverlay shown_overlay_;
  bool shown_once_ = false;
  pc::ScreenPicture picture_;
  bool drawing_ = true;
  bool cursor_blinks_ = true, text_blinks_ = true;
};

}  // namespace host
