// grunzel-sim: the game without a window, driven by a script (see the README).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/script/numbers.h"
#include "host/sim/sim_host.h"

namespace {

constexpr const char* Synopsis =
    "grunzel-sim [--out DIR] [--no-fm] [--time-limit S] [--clock T] [--wav]\n"
    "                   [--run-programs] [--program-dir DIR] SCRIPT\n";

// What --help prints (and the manual page is made from), with the defaults and exit codes the
// simulation uses.
void PrintHelp() {
  const sim::SimOptions defaults;
  std::printf(
      "Usage: grunzel-sim [OPTION]... SCRIPT\n"
      "\n"
      "Runs the game Grunzel without a window, on machine time, driven by SCRIPT (keys, text,\n"
      "mouse actions, waits for the screen, screenshots), and writes what it shows and sounds.\n"
      "\n"
      "Options:\n"
      "  --out DIR          folder for everything the run writes (default %s)\n"
      "  --no-fm            the machine has no FM chip: tones go to the speaker\n"
      "  --time-limit S     machine seconds after which the run is stopped (default %g)\n"
      "  --clock T          seconds since 1970 the machine's clock starts at (default %lld)\n"
      "  --wav              also write the sound as DIR/audio.wav\n"
      "  --run-programs     really start the programs the game runs (the intro player)\n"
      "  --program-dir DIR  the folder the game believes it was started from\n"
      "  --help             print this help and exit\n"
      "  --version          print the version and exit\n"
      "\n"
      "Exit status: the game's own exit code when it ended, 0 when the script ran to its end,\n"
      "%d when a wait or the time limit ran out, %d for a bad command line or script, %d when\n"
      "an output file could not be written whole, 128 + N after signal N (TERM, INT, HUP).\n",
      defaults.out_dir.c_str(), defaults.time_limit_s,
      static_cast<long long>(defaults.clock_start_s), sim::exit_codes::TimedOut,
      sim::exit_codes::Usage, sim::exit_codes::OutputFailed);
}

int Usage(const char* why) {
  std::fprintf(stderr, "grunzel-sim: %s\nusage: %s", why, Synopsis);
  return sim::exit_codes::Usage;
}

}  // namespace

int main(int argc, char** argv) {
  sim::SimOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    std::optional<double> number;
    if (arg == "--help") {
      PrintHelp();
      return 0;
    } else if (arg == "--version") {
      std::printf("grunzel-sim %s\n", GRUNZEL_VERSION);
      return 0;
    } else if (arg == "--out") {
      if (!value(v) || *v == '\0') return Usage("--out needs a folder");
      options.out_dir = v;
    } else if (arg == "--no-fm") {
      options.fm_chip = false;
    } else if (arg == "--wav") {
      options.wav = true;
    } else if (arg == "--run-programs") {
      options.run_programs = true;
    } else if (arg == "--time-limit") {
      if (!value(v) || !(number = script::DecimalIn(v, sim::MinTimeLimitS, sim::MaxTimeLimitS))) {
        return Usage("--time-limit needs seconds from 0.001 to 1000000000");
      }
      options.time_limit_s = *number;
    } else if (arg == "--clock") {
      if (!value(v) || !(number = script::DecimalIn(v, 0, sim::MaxClockS))) {
        return Usage("--clock needs seconds since 1970, up to 253402300799 (the end of 9999)");
      }
      options.clock_start_s = static_cast<int64_t>(*number);
    } else if (arg == "--program-dir") {
      if (!value(v) || *v == '\0') return Usage("--program-dir needs a folder");
      options.program_dir = v;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (options.script_path.empty()) {
      options.script_path = arg;
    } else {
      return Usage("one script only");
    }
  }
  if (options.script_path.empty()) return Usage("no script given");
  // Tests only: makes one driver or font registration fail, to see the game's report of it.
  if (const char* fail = std::getenv("GRUNZEL_SIM_FAIL_REGISTRATION")) {
    options.fail_registration = fail;
  }
  return sim::RunSimulation(options);
}
