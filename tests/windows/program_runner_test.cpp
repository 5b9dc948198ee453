// Children started on Windows: the exact program, every argument read back as given, its exit
// code, Stop() ending a child that is still running, and a child's wall-time bound.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "pc/dos/program_runner.h"

namespace fs = std::filesystem;

namespace {

class ChildProcess : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "grunzel runner test & (x)";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    program_ = (folder_ / "echo arguments.exe").string();
    fs::copy_file(ThisFolder() / GRUNZEL_ECHO_ARGUMENTS, program_);
    report_ = (folder_ / "report.txt").string();
    SetEnvironmentVariableA("GRUNZEL_ECHO_REPORT", report_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableA("GRUNZEL_ECHO_REPORT", nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static fs::path ThisFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
  }

  std::string Report() {
    std::ifstream in(report_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  std::string program_, report_;
  pc::ChildProcessRunner runner_;
};

TEST_F(ChildProcess, EachArgumentArrivesAsOneVerbatimArgument) {
  const char* arguments[] = {
      R"(C:\GAMES\FARM\grunzel.fli)", R"(C:\My Games\grunzel.fli)",           R"(C:\My Games\)",
      R"(say "hi" \"there\")",        "x & exit 3 | more ^ %PATH% > out.txt", "",
  };
  for (const char* argument : arguments) {
    DeleteFileA(report_.c_str());
    EXPECT_EQ(runner_.Run(program_, argument), 0) << argument;
    EXPECT_EQ(Report(), std::string("1\n") + argument + "\n") << argument;
  }
}

TEST_F(ChildProcess, TheExitCodeIsTheChildsAndAMissingProgramIsMinusOne) {
  EXPECT_EQ(runner_.Run(program_, "exit 7"), 7);
  EXPECT_EQ(runner_.Run((folder_ / "no such program.exe").string(), "x"), -1);
  // Only the exact file runs: no extension is added, no folder searched.
  EXPECT_EQ(runner_.Run((folder_ / "echo arguments").string(), "x"), -1);
}

TEST_F(ChildProcess, StopEndsARunningChildAndAnyLaterRun) {
  std::thread stopper([&] {
    while (!fs::exists(report_)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    runner_.Stop();
  });
  const int code = runner_.Run(program_, "sleep");  // would sleep for a minute
  stopper.join();
  EXPECT_NE(code, 0);
  EXPECT_EQ(runner_.Run(program_, "exit 7"), -1);
}

// A child still running at its wall-time bound is ended; one that ends before it keeps its code.
TEST_F(ChildProcess, AChildPastItsWallTimeBoundIsEnded) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(
      pc::DescribeOutcome(runner_.RunChild(program_, "sleep", std::chrono::milliseconds(200))),
      "timed-out");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_EQ(pc::DescribeOutcome(runner_.RunChild(program_, "exit 7", std::chrono::seconds(60))),
            "7");
}

}  // namespace
