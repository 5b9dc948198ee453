#include "host/sim/stop_signals.h"

#include <csignal>

namespace sim {

namespace {

volatile std::sig_atomic_t received = 0;
std::atomic<bool> flag = false;
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

#ifdef SIGHUP
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
#else
constexpr int Signals[] = {SIGTERM, SIGINT};
#endif
void (*previous[std::size(Signals)])(int);

extern "C" void OnStopSignal(int signal_number) {
  received = signal_number;
  flag.store(true);
}

}  // namespace

StopSignals::StopSignals() {
  received = 0;
  flag = false;
  for (size_t i = 0; i < std::size(Signals); ++i)
    previous[i] = std::signal(Signals[i], OnStopSignal);
}

StopSignals::~StopSignals() {
  for (size_t i = 0; i < std::size(Signals); ++i) std::signal(Signals[i], previous[i]);
}

int StopSignals::Received() {
  return received;
}

const std::atomic<bool>* StopSignals::Flag() {
  return &flag;
}

}  // namespace sim
