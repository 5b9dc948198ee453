#include "pc/keyboard/keyboard.h"

#include <utility>

#include "pc/keyboard/scan_codes.h"

namespace pc {

bool Keyboard::ShowLocked(uint8_t byte) {
  const bool press = (byte & scan::BreakBit) == 0 && byte != port60_;
  port60_ = byte;
  news_ = true;
  return press;
}

void Keyboard::KeyEvent(uint8_t make_code, bool grey, bool down) {
  std::lock_guard lock(mutex_);
  // With a grey key the E0h prefix is sent first and at once overwritten by the code itself.
  (void)grey;
  const uint8_t byte = down ? make_code : static_cast<uint8_t>(make_code | scan::BreakBit);
  presses_.Arrive(byte);
}

void Keyboard::ProgramWaits(GameWait wait) {
  std::lock_guard lock(mutex_);
  presses_.Wait(wait);
}

void Keyboard::WatchLooks(std::function<void()> on_look) {
  std::lock_guard lock(mutex_);
  presses_.WatchLooks(std::move(on_look));
}

void Keyboard::PushKeystroke(Keystroke k) {
  std::lock_guard lock(mutex_);
  if (buffer_.size() < BufferCapacity) buffer_.push_back(k);
  news_ = true;
}

void Keyboard::Break() {
  std::lock_guard lock(mutex_);
  buffer_.clear();
  break_flag_ = true;
  news_ = true;
}

uint8_t Keyboard::ReadPort60(bool* news) {
  std::lock_guard lock(mutex_);
  presses_.Look();
  empty_looks_ = 0;
  if (news) *news = news_;
  news_ = false;
  return port60_;
}

uint8_t Keyboard::Port60Shown() {
  std::lock_guard lock(mutex_);
  return port60_;
}

bool Keyboard::BufferEmpty() {
  std::lock_guard lock(mutex_);
  if (!buffer_.empty()) return false;
  if (++empty_looks_ >= KeystrokeWaitLooks) presses_.Forget();
  return true;
}

Keystroke Keyboard::PopKeystroke() {
  std::lock_guard lock(mutex_);
  if (buffer_.empty()) return {};
  Keystroke k = buffer_.front();
  buffer_.pop_front();
  return k;
}

void Keyboard::ClearBuffer() {
  std::lock_guard lock(mutex_);
  buffer_.clear();
}

bool Keyboard::TakeBreak() {
  std::lock_guard lock(mutex_);
  bool was = break_flag_;
  break_flag_ = false;
  return was;
}

}  // namespace pc
