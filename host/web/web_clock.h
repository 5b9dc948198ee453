// The page's clock: machine time paced to the page's clock (host::PacedClock), each sleep one
// timer of the page's, woken early by input where the game waits for it. Before each sleep the
// host's service runs (it draws the screen and feeds the sound) and says how soon it wants to
// run again. A stop request ends every wait by throwing HostStop.
#pragma once

#include <cstdint>
#include <functional>

#include "host/core/paced_clock.h"
#include "pc/clock/clock.h"

namespace webhost {

class WebClock final : public pc::Clock, host::PacedClock::Host {
 public:
  // Returns microseconds of wall time until the service wants to run again.
  using Service = std::function<int64_t()>;
  // A script's steps at each machine moment (tests); returns the next moment it wants.
  using Moments = std::function<int64_t(int64_t now_us)>;
  // `wall_start_us`: the time of day at switch-on (since 1970); 0 for the page's own.
  WebClock(Service service, Moments moments, int64_t wall_start_us);

  int64_t NowUs() const override { return paced_.NowUs(); }
  int64_t WallTimeUs() const override { return paced_.WallTimeUs(); }
  void Delay(int64_t us) override { paced_.Delay(us); }
  void Yield() override { paced_.Yield(); }
  void WaitForInput() override { paced_.WaitForInput(); }

  // The page's time (milliseconds of performance.now()) at which machine moment `us` is due.
  double DueAtPageMs(int64_t us) const;
  int64_t SkippedUs() const { return paced_.SkippedUs(); }

  void InputArrived() { input_ = true; }
  void RequestStop() { stop_ = true; }

 private:
  int64_t WallUs() override;
  int64_t AtMoment(int64_t now_us) override;
  bool SleepUntil(int64_t wall_us, bool wake_on_input) override;
  void ThrowIfStopped() const;

  Service service_;
  Moments moments_;
  bool input_ = false;
  bool stop_ = false;
  host::PacedClock paced_;  // last: it reads the page's clock through this host
};

}  // namespace webhost
