/*
 * Supplies the page's side of the paced clock: the current page time, a script's moments and the
 * sleeps. Page time arrives in milliseconds and is counted here in microseconds.
 */
#include "host/web/web_clock.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "host/core/host_core.h"
#include "host/script/script_player.h"
#include "host/web/browser.h"

namespace webhost {

namespace {
constexpr double UsPerMs = 1000.0;

int64_t TimeOfDayUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

WebClock::WebClock(Service service, Moments moments, int64_t wall_start_us)
    : service_(std::move(service)),
      moments_(std::move(moments)),
      paced_(*this, wall_start_us != 0 ? wall_start_us : TimeOfDayUs()) {}

int64_t WebClock::WallUs() {
  return static_cast<int64_t>(PageNowMs() * UsPerMs);
}

double WebClock::DueAtPageMs(int64_t us) const {
  return static_cast<double>(paced_.DueAt(us)) / UsPerMs;
}

int64_t WebClock::AtMoment(int64_t now_us) {
  // Without a script no moment is ever wanted.
  return moments_ ? moments_(now_us) : script::Never;
}

void WebClock::ThrowIfStopped() const {
  if (stop_) throw host::HostStop{};
}

bool WebClock::SleepUntil(int64_t wall_us, bool wake_on_input) {
  ThrowIfStopped();
  // The service runs before the time is read, so its own duration shortens the sleep. With the
  // target 50 ms off and the service due in 10, the sleep lasts 10 and ends before `wall_us`.
  const int64_t service_in = service_();
  const int64_t now = WallUs();
  const int64_t until = std::min(wall_us, now + service_in);
  if (!(wake_on_input && input_)) {
    Sleep(static_cast<double>(std::max<int64_t>(until - now, 0)) / UsPerMs, wake_on_input);
  }
  // A stop may have been requested during the sleep.
  ThrowIfStopped();
  return std::exchange(input_, false);
}

}  // namespace webhost
