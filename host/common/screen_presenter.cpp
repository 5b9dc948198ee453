#include "host/common/screen_presenter.h"

#include <algorithm>

namespace host {

const pc::XrgbImage* ScreenPresenter::Frame(int64_t now_ms) {
  pc::ScreenOverlay overlay = game_.OverlayAt(now_ms);
  pc::VideoMemory& video = game_.Machine().video;
  // Video memory is compared only after somebody wrote to it; state_ is what the window
  // shows until a new snapshot replaces it.
  drawing_ = video.TakeWritten();
  const bool same_screen = shown_once_ && !(drawing_ && !StillShown());
  if (!same_screen) video.Snapshot(state_);
  const bool text = state_.mode == pc::VideoMode::Text80x25;
  // Only the text mode blinks, and only where it has blinking characters or a cursor.
  text_blinks_ =
      text && std::any_of(state_.text.begin(), state_.text.end(),
                          [](const pc::TextCell& c) { return c.attribute & pc::BlinkAttribute; });
  cursor_blinks_ = text && state_.CursorVisible();
  if (!text_blinks_) overlay.blink_visible = true;
  if (!cursor_blinks_) overlay.cursor_visible = true;
  if (same_screen && overlay == shown_overlay_) return nullptr;
  changed_ = picture_.Update(state_, overlay);
  shown_overlay_ = overlay;
  if (!shown_once_) {
    changed_ = {0, picture_.Image().height};
  } else if (changed_.Empty()) {
    return nullptr;  // a blink phase turned where nothing blinks
  }
  shown_once_ = true;
  return &picture_.Image();
}

// Whether video memory still holds what the window shows, looked at in place: a copy of the
// whole memory a hundred times a second would cost more than everything else at a prompt.
bool ScreenPresenter::StillShown() {
  pc::VideoMemory& video = game_.Machine().video;
  auto lock = video.ReadLock();
  const pc::VideoState& now = video.State();
  const pc::VideoState& shown = state_;
  if (now.mode != shown.mode || now.palette != shown.palette || now.dac != shown.dac) {
    return false;
  }
  if (now.mode != pc::VideoMode::Text80x25) return now.pixels == shown.pixels;
  return now.text == shown.text && now.cursor_column == shown.cursor_column &&
         now.cursor_row == shown.cursor_row && now.cursor_start == shown.cursor_start &&
         now.cursor_end == shown.cursor_end;
}

}  // namespace host
