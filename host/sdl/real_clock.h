// Wall time for the real host. Waiting sleeps; polling reads that find nothing new sleep a
// little longer each time in a row, so a game idle at a prompt uses almost no processor, and
// wake at once when input arrives. A stop request (the window closed) ends every wait.
// The game draws straight into video memory and then waits, as on the PC: the start of each
// wait is when a picture is whole, which the window is told of.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "pc/clock/clock.h"

namespace sdlhost {

class RealClock final : public pc::Clock {
 public:
  RealClock();
  int64_t NowUs() const override;
  int64_t WallTimeUs() const override;
  void Delay(int64_t us) override;
  void Yield() override;
  // Sleeps until input arrives (at most a second, should a wake go amiss).
  void WaitForInput() override;

  // Runs on the game's thread as each wait begins (a pause, a polling read). Set it before the
  // game starts.
  void SetWaitListener(std::function<void()> listener) { wait_listener_ = std::move(listener); }

  // From the host's thread.
  void InputArrived();
  void RequestStop();

 private:
  void ThrowIfStopped();

  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool input_ = false;
  int idle_polls_ = 0;  // game thread only
  std::function<void()> wait_listener_;
};

}  // namespace sdlhost
