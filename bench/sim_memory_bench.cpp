// The simulated host's resident memory over a long soak: grunzel-sim run as a program on the
// soak's script of 50 and of 500 GameCycles, its peak resident set read when it ends. A host
// that streams its logs and pictures holds the same memory after 500 cycles as after 50, but
// for the script's own text (about 5 KB a cycle).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/soak/soak_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t Seed = 20240601;
// Machine seconds a cycle may take: far more than the script's own waits.
constexpr int TimeLimitPerCycleS = 1200;
constexpr double KibPerMib = 1024;

// grunzel-sim's peak resident set in MiB, or -1 when it did not run to a normal end.
double PeakResidentMib(int cycles) {
  const fs::path out =
      fs::temp_directory_path() / ("grunzel-sim-memory-" + std::to_string(getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path script = out / "soak.txt";
  std::ofstream(script, std::ios::binary) << soak::SoakScript(cycles, Seed);
  std::vector<std::string> args = {GRUNZEL_SIM,
                                   "--out",
                                   (out / "sim").string(),
                                   "--program-dir",
                                   out.string(),
                                   "--time-limit",
                                   std::to_string(TimeLimitPerCycleS * (cycles + 1)),
                                   script.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, GRUNZEL_SIM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  fs::remove_all(out);
  return static_cast<double>(usage.ru_maxrss) / KibPerMib;  // Linux gives KiB
}

void SimResidentMemory(benchmark::State& state) {
  double mib = -1;
  for (auto _ : state) mib = PeakResidentMib(static_cast<int>(state.range(0)));
  if (mib < 0) state.SkipWithError("grunzel-sim did not end normally");
  state.counters["resident_MiB"] = mib;
}
BENCHMARK(SimResidentMemory)
    ->ArgName("cycles")
    ->Arg(50)
    ->Arg(500)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
