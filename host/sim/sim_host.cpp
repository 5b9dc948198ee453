#include "host/sim/sim_host.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/game_host.h"
#include "host/sim/script_runner.h"
#include "host/sim/sim_clock.h"
#include "pc/audio/sound_recorder.h"
#include "pc/fonts/cp437.h"
#include "pc/machine/machine.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// Logs every program the game starts; really starts it only when asked to, headless.
class SimProgramRunner final : public pc::ProgramRunner {
 public:
  SimProgramRunner(bool run, const pc::Clock& clock) : run_(run), clock_(clock) {}

  int Run(const std::string& program, const std::string& argument) override {
    std::string result = "not-run";
    int code = 0;
    if (run_) {
      code = child_.Run(program, argument);
      result = code < 0 ? "not-started" : std::to_string(code);
    }
    log_ += std::to_string(clock_.NowUs() / 1000) + "," + Csv(program) + "," + Csv(argument) + "," +
            result + "\n";
    return code;
  }
  const std::string& Log() const { return log_; }

 private:
  static std::string Csv(const std::string& field) {
    if (field.find_first_of(",\"\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  }
  bool run_;
  const pc::Clock& clock_;
  pc::ChildProcessRunner child_;
  std::string log_;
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
  return ec ? fs::current_path().string() : self.parent_path().string();
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

}  // namespace

int RunSimulation(const SimOptions& options, SimReport* report) {
  std::ifstream script_file(options.script_path, std::ios::binary);
  if (!script_file) {
    std::fprintf(stderr, "grunzel-sim: cannot read script %s\n", options.script_path.c_str());
    return ExitUsage;
  }
  std::stringstream script_text;
  script_text << script_file.rdbuf();
  script::ParseResult parsed = script::ParseScript(script_text.str(), options.script_path);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return ExitUsage;
  }
  std::error_code ec;
  const fs::path out = fs::absolute(options.out_dir);
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "grunzel-sim: cannot create %s: %s\n", out.string().c_str(),
                 ec.message().c_str());
    return ExitUsage;
  }
  const std::string program_dir = options.program_dir.empty()
                                      ? ThisProgramsFolder()
                                      : fs::absolute(options.program_dir).string();

  if (options.run_programs) {
    // The intro player runs headless beside the simulation.
    SetEnvironment("SDL_VIDEODRIVER", "dummy");
    SetEnvironment("SDL_AUDIODRIVER", "dummy");
  }
  const auto limit_us = static_cast<int64_t>(std::llround(options.time_limit_s * 1e6));
  ScriptRunner script(std::move(parsed.steps), options.script_path, limit_us);
  SimClock clock(options.clock_start_s * 1'000'000,
                 [&script](int64_t now) { return script.Advance(now); });
  SimProgramRunner programs(options.run_programs, clock);
  host::GameHost game(clock, programs, program_dir, options.fm_chip);
  pc::Machine& machine = game.Machine();

  std::string log;
  machine.streams.out = [&log](std::string_view t) { log += t; };
  machine.streams.err = [&log](std::string_view t) { log += t; };
  machine.console.SetTranscript(
      [&log](std::string_view text) { log += pc::ConsoleTextToUtf8(text); });
  pc::SoundRecorder recorder;
  machine.sound.Subscribe(&recorder);
  if (!options.fail_registration.empty())
    machine.graph.FailRegistrationOf(options.fail_registration);

  script.Attach(&game, [&game, &out](const std::string& name) {
    if (!game.WriteShot(out.string(), name)) {
      std::fprintf(stderr, "grunzel-sim: cannot write shot %s\n", name.c_str());
    }
  });

  const int status = game.RunGame();
  if (!game.StopMessage().empty()) {
    std::fprintf(stderr, "grunzel-sim: %s\n", game.StopMessage().c_str());
  }
  if (report) report->heap_high_water_bytes = machine.heap.HighWater();

  const int64_t end_us = clock.NowUs();
  log += "\nexit code " + std::to_string(status) + "\n";
  bool ok = WriteText(out / "run.log", log);
  ok = WriteText(out / "exec.csv", "ms,program,argument,result\n" + programs.Log()) && ok;
  ok = recorder.WriteFmCsv((out / "fm.csv").string()) && ok;
  ok = recorder.WriteTonesCsv((out / "tones.csv").string(), end_us) && ok;
  if (options.wav) ok = recorder.WriteWav((out / "audio.wav").string(), end_us) && ok;
  if (!ok)
    std::fprintf(stderr, "grunzel-sim: cannot write every file into %s\n", out.string().c_str());
  return status;
}

}  // namespace sim
