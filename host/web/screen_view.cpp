#include "host/web/screen_view.h"

#include <algorithm>
#include <cmath>

#include "host/web/browser.h"

namespace webhost {

namespace {
constexpr double BlinkHalfPeriodMs = 267;
constexpr double CursorHalfPeriodMs = 133;
// While the game draws, video memory is looked at no more often than this: the browser shows
// at most one picture a display frame (of 60 a second) anyway.
constexpr double LookGapMs = 16;
constexpr uint8_t Opaque = 255;

bool Phase(double now_ms, double half_period) {
  return static_cast<int64_t>(now_ms / half_period) % 2 == 0;
}
double UntilTurn(double now_ms, double half_period) {
  return half_period - std::fmod(now_ms, half_period);
}
bool SameOverlay(const pc::ScreenOverlay& a, const pc::ScreenOverlay& b) {
  return a.blink_visible == b.blink_visible && a.cursor_visible == b.cursor_visible &&
         a.mouse_column == b.mouse_column && a.mouse_row == b.mouse_row;
}
}  // namespace

pc::ScreenOverlay ScreenView::Overlay(double now_ms) {
  pc::ScreenOverlay o;
  o.blink_visible = Phase(now_ms, BlinkHalfPeriodMs);
  o.cursor_visible = Phase(now_ms, CursorHalfPeriodMs);
  int column, row;
  const bool pointer = machine_.mouse.TextCursorCell(&column, &row);
  if (pointer) o.mouse_column = column, o.mouse_row = row;
  if (pointer != page_pointer_hidden_) {
    HidePagePointer(pointer);
    page_pointer_hidden_ = pointer;
  }
  // Only the text mode blinks, and only where it has blinking characters or a cursor.
  const bool text = state_.mode == pc::VideoMode::Text80x25;
  if (!text || std::none_of(state_.text.begin(), state_.text.end(), [](const pc::TextCell& c) {
        return c.attribute & pc::BlinkAttribute;
      })) {
    o.blink_visible = true;
  }
  if (!text || !state_.CursorVisible()) o.cursor_visible = true;
  return o;
}

double ScreenView::Present(double now_ms) {
  if (machine_.video.Written()) {
    if (now_ms - last_look_ms_ < LookGapMs) return LookGapMs - (now_ms - last_look_ms_);
    last_look_ms_ = now_ms;
    machine_.video.TakeWritten();
    machine_.video.Snapshot(fresh_);
    if (!(fresh_ == state_)) {
      std::swap(fresh_, state_);
      shown_once_ = false;
    }
  }
  const pc::ScreenOverlay overlay = Overlay(now_ms);
  if (!shown_once_ || !SameOverlay(overlay, shown_overlay_)) {
    pc::RenderScreen(state_, overlay, image_);
    const size_t pixels = size_t(image_.width) * size_t(image_.height);
    rgba_.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
      rgba_[i * 4] = image_.rgb[i * 3];
      rgba_[i * 4 + 1] = image_.rgb[i * 3 + 1];
      rgba_[i * 4 + 2] = image_.rgb[i * 3 + 2];
      rgba_[i * 4 + 3] = Opaque;
    }
    ShowPicture(rgba_.data(), image_.width, image_.height);
    shown_overlay_ = overlay;
    shown_once_ = true;
  }
  if (machine_.video.Written()) return LookGapMs;
  return std::min(UntilTurn(now_ms, CursorHalfPeriodMs), UntilTurn(now_ms, BlinkHalfPeriodMs));
}

}  // namespace webhost
