#include "pc/mouse/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {
VideoMode CurrentMode(VideoMemory& video) {
  auto lock = video.ReadLock();
  return video.State().mode;
}
}  // namespace

void MouseDriver::MoveTo(int x, int y) {
  const int height = VirtualHeight();
  std::lock_guard lock(mutex_);
  const auto fitted_x = static_cast<uint16_t>(std::clamp(x, 0, VirtualWidth - 1));
  const auto fitted_y = static_cast<uint16_t>(std::clamp(y, 0, height - 1));
  if (fitted_x != status_.x || fitted_y != status_.y) news_ = true;
  status_.x = fitted_x;
  status_.y = fitted_y;
}

bool MouseDriver::PressLocked(const ButtonEvent& event) {
  const uint16_t before = status_.buttons;
  status_.buttons = event.down ? (before | event.button) : (before & ~event.button);
  if (status_.buttons == before) return false;
  news_ = true;
  return event.down;
}

void MouseDriver::SetButton(uint16_t button, bool down) {
  std::lock_guard lock(mutex_);
  presses_.Arrive({button, down});
}

void MouseDriver::ProgramWaits(GameWait wait) {
  std::lock_guard lock(mutex_);
  presses_.Wait(wait);
}

void MouseDriver::WatchLooks(std::function<void()> on_look) {
  std::lock_guard lock(mutex_);
  presses_.WatchLooks(std::move(on_look));
}

int MouseDriver::VirtualHeight() {
  return CurrentMode(video_) == VideoMode::Text80x25 ? TextVirtualHeight : ScreenHeight;
}

void MouseDriver::ShowCursor() {
  std::lock_guard lock(mutex_);
  ++calls_;
  presses_.Forget();
  if (show_counter_ < 0) ++show_counter_;
}

void MouseDriver::HideCursor() {
  std::lock_guard lock(mutex_);
  ++calls_;
  presses_.Forget();
  --show_counter_;
}

MouseStatus MouseDriver::FitLocked(VideoMode mode) const {
  MouseStatus fitted = status_;
  if (mode == VideoMode::Text80x25) {
    // A pointer left below row 25 by a graphics mode stays on the last row until it moves.
    const int y = std::min<int>(fitted.y, TextVirtualHeight - 1);
    fitted.x = static_cast<uint16_t>(fitted.x - fitted.x % TextCellPixels);
    fitted.y = static_cast<uint16_t>(y - y % TextCellPixels);
  }
  return fitted;
}

MouseStatus MouseDriver::Status(bool* news) {
  const VideoMode mode = CurrentMode(video_);
  std::lock_guard lock(mutex_);
  ++calls_;
  presses_.Look();
  if (news) *news = news_;
  news_ = false;
  return FitLocked(mode);
}

bool MouseDriver::TextCursorCell(int* column, int* row) {
  const VideoMode mode = CurrentMode(video_);
  std::lock_guard lock(mutex_);
  if (mode != VideoMode::Text80x25 || show_counter_ < 0) return false;
  const MouseStatus at = FitLocked(mode);
  *column = at.x / TextCellPixels;
  *row = at.y / TextCellPixels;
  return true;
}

uint16_t MouseDriver::ButtonsShown() {
  std::lock_guard lock(mutex_);
  return status_.buttons;
}

bool MouseDriver::CursorShown() {
  std::lock_guard lock(mutex_);
  return show_counter_ == 0;
}

int MouseDriver::DriverCalls() {
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace pc
