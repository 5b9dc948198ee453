// Children that end by themselves, by a signal, by their wall-time bound, by Stop() although
// they ignore SIGTERM, and with their parent.
#include "pc/dos/program_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_folder.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class Children : public testing::Test {
 protected:
  // A shell script (run by its path, as the game runs programs) that first marks its start.
  std::string Script(const std::string& name, const std::string& body) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << "#!/bin/sh\necho $$ > \"$1\"\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  std::string Marker() const { return (dir_ / "started").string(); }
  void AwaitStart() const {
    while (!fs::exists(Marker()) || fs::file_size(Marker()) == 0) {
      std::this_thread::sleep_for(milliseconds(5));
    }
  }
  test::TempFolder folder_{"children"};
  const fs::path& dir_ = folder_.Path();
};

// A child that ignores SIGTERM and never ends by itself.
const char* Stubborn = "trap '' TERM\nexec sleep 60";

TEST_F(Children, EachWayOfEndingIsReportedAsALogSaysIt) {
  struct Case {
    const char* body;
    std::optional<milliseconds> limit;
    const char* outcome;
  };
  for (const Case& c : {Case{"exit 7", {}, "7"}, Case{"kill -SEGV $$", {}, "signal 11"},
                        Case{"exec sleep 60", milliseconds(100), "timed-out"},
                        Case{Stubborn, milliseconds(100), "timed-out"}}) {
    ChildProcessRunner runner;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(DescribeOutcome(runner.RunChild(Script("child", c.body), Marker(), c.limit)),
              c.outcome)
        << c.body;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.body;
  }
  ChildProcessRunner runner;
  EXPECT_EQ(DescribeOutcome(runner.RunChild((dir_ / "absent").string(), "x")), "not-started");
  EXPECT_EQ(runner.Run(Script("seven", "exit 7"), Marker()), 7);
  EXPECT_EQ(runner.Run(Script("segv", "kill -SEGV $$"), Marker()), -1);
}

// Closing the window while a player that ignores SIGTERM plays: it is killed after the grace.
TEST_F(Children, StopKillsAChildThatIgnoresSigtermAfterTheGrace) {
  ChildProcessRunner runner;
  std::thread stopper([&] {
    AwaitStart();
    runner.Stop();
  });
  const ChildOutcome outcome = runner.RunChild(Script("stubborn", Stubborn), Marker());
  stopper.join();
  EXPECT_EQ(DescribeOutcome(outcome), "signal 9");
  EXPECT_EQ(DescribeOutcome(runner.RunChild(Script("seven", "exit 7"), Marker())), "not-started");
}

// A signal handler's flag (here set by a thread) ends the child as Stop() does.
TEST_F(Children, AFlagSetByASignalHandlerEndsTheChild) {
  ChildProcessRunner runner;
  std::atomic<bool> flag = false;
  runner.StopWhenSet(&flag);
  std::thread setter([&] {
    AwaitStart();
    flag = true;
  });
  EXPECT_EQ(DescribeOutcome(runner.RunChild(Script("stubborn", Stubborn), Marker())), "signal 9");
  setter.join();
}

bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t state = text.rfind(')');
  return !stat || (state != std::string::npos && text.substr(state + 2, 1) == "Z");
}

// The parent is killed outright (no handler runs): the child goes with it.
TEST_F(Children, AChildDiesWithItsParent) {
  const std::string script = Script("stubborn", Stubborn);
  const pid_t parent = fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    ChildProcessRunner runner;
    runner.Run(script, Marker());
    _exit(0);
  }
  AwaitStart();
  pid_t child = 0;
  std::ifstream(Marker()) >> child;
  ASSERT_GT(child, 0);
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
  for (int i = 0; i < 400 && !ProcessGone(child); ++i) std::this_thread::sleep_for(milliseconds(5));
  EXPECT_TRUE(ProcessGone(child));
  if (!ProcessGone(child)) kill(child, SIGKILL);
}

}  // namespace
}  // namespace pc
