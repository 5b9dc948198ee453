// Faults end honestly: a file that could not be written whole is an error (125), a player that
// hangs or ignores SIGTERM cannot keep the run going past its limit, a bad number, folder or
// script is a one-line error (2) rather than an abort, a stopped run keeps what it wrote, and
// a player's end by a signal is logged as one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/sim_run.h"

namespace {

namespace fs = std::filesystem;
using simtest::ReadFile;
using simtest::WriteFile;
using std::chrono::steady_clock;

const std::string Sim = std::string(GRUNZEL_BIN_DIR) + "/grunzel-sim";
const std::string ToNameEntry = simtest::Opening({"name"});

void WriteProgram(const fs::path& p, const std::string& shell_text) {
  WriteFile(p, "#!/bin/sh\n" + shell_text);
  fs::permissions(p, fs::perms::owner_all);
}

struct Ended {
  int status = -1;  // exit status, or 128 + signal
  std::string error;
  double seconds = 0;
};

// grunzel-sim as a program, in `cwd`; `signal_after` sends a signal once that much wall time
// has passed.
Ended RunSim(const std::vector<std::string>& args, const fs::path& cwd,
             std::optional<std::pair<int, std::chrono::milliseconds>> signal_after = {}) {
  std::vector<std::string> all = {Sim};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fs::path err = fs::temp_directory_path() / ("grunzel-sim-err-" + std::to_string(getpid()));
  const auto started = steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    if (!freopen(err.c_str(), "wb", stderr)) _exit(126);
    execv(Sim.c_str(), argv.data());
    _exit(127);
  }
  if (signal_after) {
    std::this_thread::sleep_for(signal_after->second);
    kill(pid, signal_after->first);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ended e;
  e.seconds = std::chrono::duration<double>(steady_clock::now() - started).count();
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  e.error = ReadFile(err);
  fs::remove(err);
  return e;
}

bool OneLine(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

using HonestEnds = simtest::SimRun;

// 1. A file that leads to a full device (as on a full disk) ends the run with 125 and one line
// naming it, whatever the game did; the other files are still written.
TEST_F(HonestEnds, AFileNotWrittenWholeEndsTheRunWith125AndNamesIt) {
  for (const char* file :
       {"run.log", "exec.csv", "fm.csv", "tones.csv", "first.png", "first.txt"}) {
    fs::remove_all(sim_out);
    fs::create_directories(sim_out);
    fs::create_symlink("/dev/full", sim_out / file);
    WriteFile(out / "script.txt", ToNameEntry + "shot first\n");
    const Ended e = RunSim({"--out", sim_out.string(), "--program-dir", program_dir.string(),
                            (out / "script.txt").string()},
                           out);
    EXPECT_EQ(e.status, 125) << file;
    EXPECT_TRUE(OneLine(e.error)) << e.error;
    EXPECT_NE(e.error.find(file), std::string::npos) << e.error;
    if (std::string(file) != "run.log") {
      EXPECT_NE(File("run.log").find("exit code 0"), std::string::npos) << file;
    }
  }
}

// 2. A player that ignores SIGTERM and never ends, or one that sleeps far longer than the
// limit: the run ends at its time limit (wall time counts while the player runs).
TEST_F(HonestEnds, AHangingPlayerCannotKeepTheRunPastItsTimeLimit) {
  for (const char* player : {"trap '' TERM\nexec sleep 60\n", "exec sleep 20\n"}) {
    WriteProgram(program_dir / "aaplay", player);
    WriteFile(out / "script.txt", ToNameEntry);
    const Ended e = RunSim({"--out", sim_out.string(), "--program-dir", program_dir.string(),
                            "--run-programs", "--time-limit", "2", (out / "script.txt").string()},
                           out);
    EXPECT_EQ(e.status, 124) << player << e.error;
    EXPECT_LT(e.seconds, 10) << player;
    EXPECT_NE(File("exec.csv").find(",timed-out"), std::string::npos) << File("exec.csv");
  }
}

// 3, 4, 5. Bad command lines and scripts: one line, exit 2, never an abort.
TEST_F(HonestEnds, BadOptionsAndScriptsAreOneLineAndExitTwo) {
  WriteFile(out / "script.txt", "wait 10\n");
  const std::string script = (out / "script.txt").string();
  const std::vector<std::vector<std::string>> cases = {
      {"--out", "", script},
      {"--program-dir", "", script},
      {"--time-limit", "inf", script},
      {"--time-limit", "nan", script},
      {"--time-limit", "1e13", script},
      {"--time-limit", "0", script},
      {"--clock", "nan", script},
      {"--clock", "-1", script},
      {"--clock", "1e300", script},
      {"/dev/zero"},
      {out.string()},
      {(out / "absent.txt").string()},
  };
  for (const auto& args : cases) {
    const Ended e = RunSim(args, out);
    EXPECT_EQ(e.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_NE(e.error.find("grunzel-sim: "), std::string::npos) << e.error;
    EXPECT_LT(e.seconds, 10);
  }
  WriteFile(out / "bad.txt", "wait 10\nwait 9223372036854775807\n");
  const Ended e = RunSim({(out / "bad.txt").string()}, out);
  EXPECT_EQ(e.status, 2);
  EXPECT_TRUE(OneLine(e.error)) << e.error;
  EXPECT_NE(e.error.find("bad.txt:2: "), std::string::npos) << e.error;
}

// 3. A relative --out from a working folder that was removed: an error, not an abort.
TEST_F(HonestEnds, ARelativeOutFromARemovedFolderIsAnError) {
  WriteFile(out / "script.txt", "wait 10\n");
  const fs::path gone = out / "gone";
  fs::create_directories(gone);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) _exit(126);
    const std::string script = (out / "script.txt").string();
    const std::string program = program_dir.string();
    execl(Sim.c_str(), Sim.c_str(), "--out", "sim", "--program-dir", program.c_str(),
          script.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 125);
}

// 6, 7. SIGTERM, SIGINT or SIGHUP ends a run as its script's end does: every file closed
// whole, the shots taken kept, and the exit status a shell reports for the signal.
TEST_F(HonestEnds, ASignalEndsTheRunWithItsFilesWritten) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    fs::remove_all(sim_out);
    // Hours of machine time: the run is still going when the signal comes.
    WriteFile(out / "script.txt", ToNameEntry + "shot first\nwait 100000000\n");
    const Ended e = RunSim({"--out", sim_out.string(), "--program-dir", program_dir.string(),
                            "--time-limit", "1000000", (out / "script.txt").string()},
                           out, std::pair{signal_number, std::chrono::milliseconds(1500)});
    EXPECT_EQ(e.status, 128 + signal_number) << e.error;
    EXPECT_NE(File("run.log").find("exit code " + std::to_string(128 + signal_number)),
              std::string::npos);
    EXPECT_EQ(File("tones.csv").substr(0, 9), "start_ms,");
    EXPECT_TRUE(fs::exists(sim_out / "first.png"));
    EXPECT_TRUE(fs::exists(sim_out / "first.txt"));
  }
}

// 9. A player that died by a signal is logged as such; a program folder given with a trailing
// separator, or the root, names the player without a doubled one.
TEST_F(HonestEnds, APlayerEndedBySignalAndProgramFoldersWithTrailingSeparators) {
  WriteProgram(program_dir / "aaplay", "kill -SEGV $$\n");
  sim::SimOptions options;
  options.run_programs = true;
  options.program_dir = program_dir.string() + "/";
  EXPECT_EQ(Run(ToNameEntry, options), 0);
  const std::string exec = File("exec.csv");
  EXPECT_NE(exec.find(",signal 11\n"), std::string::npos) << exec;
  EXPECT_NE(exec.find("," + (program_dir / "aaplay").string() + ","), std::string::npos) << exec;
  options.run_programs = false;
  options.program_dir = "/";
  EXPECT_EQ(Run(ToNameEntry, options), 0);
  EXPECT_NE(File("exec.csv").find(",/aaplay,/grunzel.fli,"), std::string::npos) << File("exec.csv");
}

// 9. A script saved with a byte-order mark runs as it reads.
TEST_F(HonestEnds, AScriptWithAByteOrderMarkRuns) {
  EXPECT_EQ(Run("\xEF\xBB\xBF" + ToNameEntry + "shot name\n"), 0);
  EXPECT_TRUE(fs::exists(sim_out / "name.txt"));
}

}  // namespace
