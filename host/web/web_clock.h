// Wall time for the page. Waits give the page's thread back to the browser: a delay until its
// deadline (exactly, while a tone sounds), a polling read that found nothing for a moment that
// grows with every empty poll in a row (so a game idle at a prompt costs the tab almost nothing),
// cut short when input arrives. Before each wait the host's service runs (it draws the screen and
// feeds test input) and says how soon it wants to run again. A stop request ends every wait by
// throwing HostStop.
#pragma once

#include <cstdint>
#include <functional>

#include "pc/clock/clock.h"

namespace webhost {

class WebClock final : public pc::Clock {
 public:
  using Service = std::function<int64_t(int64_t now_us)>;  // returns microseconds until due
  // `exact()` tells whether a delay must end on its deadline: while a tone sounds, whose length
  // the delay makes.
  WebClock(Service service, std::function<bool()> exact);

  // Tests only: the time of day starts at `us` (since 1970) when the clock does.
  void SetWallStartUs(int64_t us) { wall_start_us_ = us; }

  int64_t NowUs() const override;
  int64_t WallTimeUs() const override;
  void Delay(int64_t us) override;
  void Yield() override;

  void InputArrived() { input_ = true; }
  void RequestStop() { stop_ = true; }

 private:
  void ThrowIfStopped() const;

  Service service_;
  std::function<bool()> exact_;
  double start_ms_;
  bool input_ = false;
  bool stop_ = false;
  int idle_polls_ = 0;
  int64_t wall_start_us_ = 0;  // 0: the page's own time of day
  int64_t service_cost_us_ = 0;
};

}  // namespace webhost
