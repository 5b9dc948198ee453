#include "host/sdl/real_clock.h"

#include "host/core/host_core.h"

#include <algorithm>
#include <thread>

namespace sdlhost {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

int64_t RealClock::NowUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

int64_t RealClock::WallTimeUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void RealClock::ThrowIfStopped() {
  if (stop_) throw host::HostStop{};
}

void RealClock::Delay(int64_t us) {
  if (wait_listener_) wait_listener_();
  idle_polls_ = 0;
  const auto deadline = start_ + std::chrono::microseconds(NowUs() + us);
  std::unique_lock lock(mutex_);
  ThrowIfStopped();
  wake_.wait_until(lock, deadline, [this] { return stop_; });
  ThrowIfStopped();
}

void RealClock::Yield() {
  if (wait_listener_) wait_listener_();
  // A single poll between two pauses (the race reads the keyboard once a frame) only gives
  // the processor away: a sleep would cost more than the poll. Polls in a row then sleep.
  if (idle_polls_++ == 0) {
    std::this_thread::yield();
    std::lock_guard lock(mutex_);
    ThrowIfStopped();
    input_ = false;
    return;
  }
  const int64_t wait_us = host::IdleWaitUs(idle_polls_ - 2);
  std::unique_lock lock(mutex_);
  ThrowIfStopped();
  if (!input_) {
    wake_.wait_for(lock, std::chrono::microseconds(wait_us), [this] { return stop_ || input_; });
  }
  if (input_) idle_polls_ = 0;
  input_ = false;
  ThrowIfStopped();
}

void RealClock::WaitForInput() {
  constexpr std::chrono::milliseconds LongestInputWait{1000};
  if (wait_listener_) wait_listener_();
  idle_polls_ = 0;
  std::unique_lock lock(mutex_);
  ThrowIfStopped();
  if (!input_) wake_.wait_for(lock, LongestInputWait, [this] { return stop_ || input_; });
  input_ = false;
  ThrowIfStopped();
}

void RealClock::InputArrived() {
  {
    std::lock_guard lock(mutex_);
    input_ = true;
  }
  wake_.notify_all();
}

void RealClock::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
}

}  // namespace sdlhost
