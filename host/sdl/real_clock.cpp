#include "host/sdl/real_clock.h"

#include <utility>

#include "host/core/host_core.h"
#include "host/script/script_player.h"

namespace sdlhost {

namespace {
int64_t TimeOfDayUs() {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return std::chrono::duration_cast<std::chrono::microseconds>(s).count();
}
}  // namespace

RealClock::RealClock(int64_t wall_start_us)
    : start_(std::chrono::steady_clock::now()),
      paced_(*this, wall_start_us != 0 ? wall_start_us : TimeOfDayUs()) {}

int64_t RealClock::WallUs() {
  return std::as_const(*this).WallUs();
}

int64_t RealClock::WallUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

void RealClock::ThrowIfStopped() const {
  if (stop_) throw host::HostStop{};
}

void RealClock::Delay(int64_t us) {
  if (wait_listener_) wait_listener_();
  paced_.Delay(us);
}

void RealClock::Yield() {
  if (wait_listener_) wait_listener_();
  paced_.Yield();
}

void RealClock::WaitForInput() {
  if (wait_listener_) wait_listener_();
  paced_.WaitForInput();
}

int64_t RealClock::AtMoment(int64_t now_us) {
  now_us_.store(now_us, std::memory_order_relaxed);
  if (recorder_) recorder_->At(now_us);
  return script::Never;
}

bool RealClock::SleepUntil(int64_t wall_us, bool wake_on_input) {
  // The moment the game resumes at is machine time already: the audio stream reads it.
  now_us_.store(paced_.NowUs(), std::memory_order_relaxed);
  ThrowIfStopped();
  const auto deadline = start_ + std::chrono::microseconds(wall_us);
  if (game_lock_) {
    wake_.wait_until(*game_lock_, deadline, [&] { return stop_ || (wake_on_input && input_); });
  }
  ThrowIfStopped();
  const bool input = input_;
  input_ = false;
  return input;
}

void RealClock::RunGame(const std::function<void()>& game) {
  std::unique_lock lock(mutex_);
  game_lock_ = &lock;
  try {
    game();
  } catch (...) {
    game_lock_ = nullptr;
    throw;
  }
  game_lock_ = nullptr;
}

void RealClock::InputArrived() {
  input_ = true;
  wake_.notify_all();
}

void RealClock::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
}

int RealClock::Programs::Run(const std::string& program, const std::string& argument) {
  std::unique_lock<std::mutex>* held = clock_.game_lock_;
  if (held) held->unlock();
  struct Relock {
    std::unique_lock<std::mutex>* held;
    ~Relock() {
      if (held) held->lock();
    }
  } relock{held};
  return runner_.Run(program, argument);
}

}  // namespace sdlhost
