// The simulated host: the real game on a machine whose clock is machine time, whose input comes
// from a script and whose screen and sound go to files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/core/host_core.h"
#include "host/events/exit_codes.h"

namespace sim {

// The exit codes (host/events/exit_codes.h): a time limit or a wait that passed, a command line
// not understood, an output file not written whole (docs/sim.md); a run ended by SIGTERM, SIGINT
// or SIGHUP closes its files whole and then ends with SignalBase plus the signal's number.
namespace exit_codes = host::exit_codes;

// The ranges of --time-limit and --clock, in seconds.
inline constexpr double MinTimeLimitS = 0.001;
inline constexpr double MaxTimeLimitS = 1e9;
inline constexpr double MaxClockS = host::LatestTimeOfDayS;

struct SimOptions {
  std::string script_path;
  std::string out_dir = "sim-out";
  bool fm_chip = true;
  double time_limit_s = 3600;
  int64_t clock_start_s = 1000000000;
  bool wav = false;
  bool run_programs = false;
  std::string program_dir;        // empty: the folder of grunzel-sim
  std::string fail_registration;  // tests only: a driver or font whose registration fails
};

// For tests: what the machine looked like when the run ended.
struct SimReport {
  size_t heap_high_water_bytes = 0;  // the most dynamic memory the game ever held at once
};

// Runs the game under `options`; returns the exit status of grunzel-sim.
int RunSimulation(const SimOptions& options, SimReport* report = nullptr);

}  // namespace sim
