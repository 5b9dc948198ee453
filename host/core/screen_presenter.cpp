#include "host/core/screen_presenter.h"

#include <algorithm>

namespace host {

const pc::XrgbImage* ScreenPresenter::Frame(int64_t now_ms) {
  pc::ScreenOverlay overlay = core_.OverlayAt(now_ms);
  pc::VideoMemory& video = core_.Machine().video;
  // Video memory is compared only after somebody wrote to it; state_ is what the window
  // shows until what changed is copied into it.
  drawing_ = video.TakeWritten();
  bool same_screen = shown_once_;
  // The pixel rows that differ from what the picture shows: none unless a snapshot finds them.
  pc::PixelRows rows;
  if (!shown_once_) {
    video.Snapshot(state_);
    rows.set();
  } else if (drawing_) {
    same_screen = !video.SnapshotChanges(state_, &rows);
  }
  const bool text = state_.mode == pc::VideoMode::Text80x25;
  // Only the text mode blinks, and only where it has blinking characters or a cursor.
  text_blinks_ =
      text && std::any_of(state_.text.begin(), state_.text.end(),
                          [](const pc::TextCell& c) { return c.attribute & pc::BlinkAttribute; });
  cursor_blinks_ = text && state_.CursorVisible();
  if (!text_blinks_) overlay.blink_visible = true;
  if (!cursor_blinks_) overlay.cursor_visible = true;
  if (same_screen && overlay == shown_overlay_) return nullptr;
  // A picture shown anew (the first, or after Invalidate) changes in every row.
  const bool changed = !picture_.Update(state_, overlay, &rows).Empty();
  shown_overlay_ = overlay;
  if (!changed) return nullptr;  // a blink phase turned where nothing blinks
  shown_once_ = true;
  return &picture_.Image();
}

}  // namespace host
