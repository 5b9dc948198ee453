// SIGTERM, SIGINT and SIGHUP end a run the way the end of its script does: the game stops at
// the machine's next moment, a program it started is ended, and every file is closed whole.
#pragma once

#include <atomic>

namespace sim {

// While one lives, the three signals are caught; the handlers before are put back after.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, 0 while none has.
  static int Received();
  // Set once a signal has come: for the runner of child programs.
  static const std::atomic<bool>* Flag();
};

}  // namespace sim
