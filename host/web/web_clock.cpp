#include "host/web/web_clock.h"

#include <algorithm>
#include <chrono>

#include "host/core/host_core.h"
#include "host/web/browser.h"

namespace webhost {

namespace {
constexpr double UsPerMs = 1000.0;
// A delay with less time left than the service (drawing a picture) lately took, and this
// much more, does without it.
constexpr int64_t ServiceMarginUs = 10000;
constexpr int64_t ServiceCostMemory = 98;  // percent of the longest cost kept at each service
}  // namespace

WebClock::WebClock(Service service, std::function<bool()> exact)
    : service_(std::move(service)), exact_(std::move(exact)), start_ms_(PageNowMs()) {}

int64_t WebClock::NowUs() const {
  return static_cast<int64_t>((PageNowMs() - start_ms_) * UsPerMs);
}

int64_t WebClock::WallTimeUs() const {
  if (wall_start_us_ != 0) return wall_start_us_ + NowUs();
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void WebClock::ThrowIfStopped() const {
  if (stop_) throw host::HostStop{};
}

// The deadline is kept to the page's clock: the page's sleep ends on it, not a timer's
// granularity after it, so a tone held for n DelayUnits lasts n milliseconds as on the desktop.
void WebClock::Delay(int64_t us) {
  idle_polls_ = 0;
  const int64_t deadline = NowUs() + std::max<int64_t>(us, 0);
  for (;;) {
    ThrowIfStopped();
    int64_t now = NowUs();
    int64_t due = deadline - now;
    // Drawing waits for a later moment when it might run past the deadline.
    if (due > service_cost_us_ + ServiceMarginUs) {
      due = service_(now);
      const int64_t after = NowUs();
      // The longest a service took lately: each one forgets a little of the past.
      service_cost_us_ = std::max(after - now, service_cost_us_ * ServiceCostMemory / 100);
      now = after;
    }
    if (now >= deadline) break;
    Sleep(static_cast<double>(std::min(deadline - now, due)) / UsPerMs, false, exact_());
  }
}

void WebClock::Yield() {
  ThrowIfStopped();
  const int64_t wait_us = host::IdleWaitUs(idle_polls_++);
  const int64_t due = service_(NowUs());
  if (!input_) Sleep(static_cast<double>(std::min(wait_us, due)) / UsPerMs, true);
  if (input_) idle_polls_ = 0;
  input_ = false;
  ThrowIfStopped();
}

}  // namespace webhost
