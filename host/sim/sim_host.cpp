#include "host/sim/sim_host.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/core/host_core.h"
#include "host/core/machine_clock.h"
#include "host/sim/script_runner.h"
#include "host/sim/sim_output.h"
#include "host/sim/stop_signals.h"
#include "pc/dos/path_rules.h"
#include "pc/fonts/cp437.h"
#include "pc/machine/machine.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// Logs every program the game starts; really starts it only when asked to, headless. A program
// that really runs is bounded by the run's time limit in wall time, and the wall time it took
// passes on the machine's clock too (the game waited for it), so the limit holds whatever the
// program does.
class SimProgramRunner final : public pc::ProgramRunner {
 public:
  SimProgramRunner(bool run, pc::Clock& clock, SimOutput& output, int64_t time_limit_us)
      : run_(run), clock_(clock), output_(output), time_limit_us_(time_limit_us) {
    child_.StopWhenSet(StopSignals::Flag());
  }

  int Run(const std::string& program, const std::string& argument) override {
    const int64_t started_us = clock_.NowUs();
    std::string result = "not-run";
    int code = 0;
    int64_t took_us = 0;
    if (run_) {
      const auto left =
          std::chrono::microseconds(std::max<int64_t>(0, time_limit_us_ - started_us));
      const auto wall_start = std::chrono::steady_clock::now();
      const pc::ChildOutcome outcome =
          child_.RunChild(program, argument, std::chrono::ceil<std::chrono::milliseconds>(left));
      took_us = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - wall_start)
                    .count();
      result = pc::DescribeOutcome(outcome);
      code = outcome.kind == pc::ChildOutcome::Kind::Exited ? outcome.code : -1;
    }
    output_.Exec(std::to_string(started_us / 1000) + "," + Csv(program) + "," + Csv(argument) +
                 "," + result);
    if (took_us > 0) clock_.Delay(took_us);
    return code;
  }

 private:
  static std::string Csv(const std::string& field) {
    if (field.find_first_of(",\"\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  }
  bool run_;
  pc::Clock& clock_;
  SimOutput& output_;
  int64_t time_limit_us_;
  pc::ChildProcessRunner child_;
};

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

std::string ThisProgramsFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path().string();
  const fs::path here = fs::current_path(ec);
  return ec ? "." : here.string();
}

// The folder as given, made absolute, without trailing separators ("/" stays "/").
bool ProgramFolder(const std::string& given, std::string& folder, std::string& error) {
  if (given.empty()) {
    folder = ThisProgramsFolder();
    return true;
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(given, ec);
  if (ec) {
    error = "cannot use --program-dir " + given + ": " + ec.message();
    return false;
  }
  folder = absolute.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == pc::PathSeparator) folder.pop_back();
  return true;
}

// A recorded session names the time of day its machine was switched on at in its first line
// (`clock T`), which --clock would otherwise give.
int64_t ClockStartS(const script::ScriptLines& lines, int64_t given_s) {
  script::ScriptLines first = lines;
  std::vector<script::Step> steps;
  if (first.Next(steps) && steps.front().kind == script::StepKind::Clock) return steps.front().ms;
  return given_s;
}

}  // namespace

int RunSimulation(const SimOptions& options, SimReport* report) {
  script::ScriptLines lines;
  script::ParseResult parsed = script::ReadScript(options.script_path, lines);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s%s\n", parsed.unreadable ? "grunzel-sim: " : "", parsed.error.c_str());
    return exit_codes::Usage;
  }
  std::string error;
  std::string program_dir;
  if (!ProgramFolder(options.program_dir, program_dir, error)) {
    std::fprintf(stderr, "grunzel-sim: %s\n", error.c_str());
    return exit_codes::Usage;
  }
  // A relative folder from a working folder that was removed has no absolute form.
  std::error_code ec;
  const fs::path out = fs::absolute(options.out_dir, ec);
  if (!ec) fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "grunzel-sim: cannot create %s: %s\n", options.out_dir.c_str(),
                 ec.message().c_str());
    return exit_codes::OutputFailed;
  }

  if (options.run_programs) {
    // The intro player runs headless beside the simulation.
    SetEnvironment("SDL_VIDEODRIVER", "dummy");
    SetEnvironment("SDL_AUDIODRIVER", "dummy");
  }
  const StopSignals signals;
  SimOutput output(out, options.wav);
  const auto limit_us = static_cast<int64_t>(std::llround(options.time_limit_s * 1e6));
  const int64_t clock_start_s = ClockStartS(lines, options.clock_start_s);
  ScriptRunner script(std::move(lines), options.script_path, limit_us);
  host::MachineClock clock(clock_start_s * 1'000'000,
                           [&script](int64_t now) { return script.Advance(now); });
  SimProgramRunner programs(options.run_programs, clock, output, limit_us);
  host::HostCore core(clock, programs, program_dir, options.fm_chip);
  pc::Machine& machine = core.Machine();

  machine.streams.out = [&output](std::string_view t) { output.Log(t); };
  machine.streams.err = [&output](std::string_view t) { output.Log(t); };
  machine.console.SetTranscript(
      [&output](std::string_view text) { output.Log(pc::ConsoleTextToUtf8(text)); });
  machine.sound.Subscribe(&output.Sound());
  if (!options.fail_registration.empty())
    machine.graph.FailRegistrationOf(options.fail_registration);

  script.Attach(&core, [&core, &output](const std::string& name) { output.Shot(core, name); });

  const int status = core.RunGame();
  if (!core.StopMessage().empty()) {
    std::fprintf(stderr, "grunzel-sim: %s\n", core.StopMessage().c_str());
  }
  if (report) report->heap_high_water_bytes = machine.heap.HighWater();

  output.Close(clock.NowUs(), status);
  if (!output.Failure().empty()) {
    std::fprintf(stderr, "grunzel-sim: %s\n", output.Failure().c_str());
    return exit_codes::OutputFailed;
  }
  return status;
}

}  // namespace sim
