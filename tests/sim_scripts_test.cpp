// Scripted runs of the whole game in the simulated host, checked on the files it writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/sim_run.h"

namespace {

namespace fs = std::filesystem;

class SimScript : public simtest::SimRun {
 protected:
  void SetUp() override {
    SimRun::SetUp();
    // A folder name that a shell would take apart.
    program_dir = out / "game folder; $HOME 'x'";
    fs::create_directories(program_dir);
  }
  int Run(const std::string& script, sim::SimOptions options = {}) {
    return RunScript(script, options);
  }
};

TEST_F(SimScript, EveryCycleStartsTheIntroFromTheProgramFolder) {
  // Each race against the computer ends on a key; the cycle then starts again.
  EXPECT_EQ(Run("two_cycles.txt"), 0);
  const std::string exec = File("exec.csv");
  const std::string dir = program_dir.string();
  const std::string line = "," + dir + "/aaplay," + dir + "/grunzel.fli,not-run\n";
  std::istringstream lines(exec);
  std::string header, first, second;
  std::getline(lines, header);
  EXPECT_EQ(header, "ms,program,argument,result");
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_NE((first + "\n").find(line), std::string::npos) << exec;
  EXPECT_NE((second + "\n").find(line), std::string::npos) << exec;
}

TEST_F(SimScript, CtrlBreakEndsWith255AndCaretC) {
  EXPECT_EQ(Run("break_at_setup.txt"), 255);
  EXPECT_NE(File("run.log").find("^C"), std::string::npos);
}

TEST_F(SimScript, AFailedRegistrationIsReportedAndEndsWith1) {
  sim::SimOptions options;
  options.fail_registration = "Gothic";
  EXPECT_EQ(Run("idle.txt", options), 1);
  const std::string log = File("run.log");
  EXPECT_EQ(log.rfind("Gothic: ", 0), 0u) << log;
  EXPECT_EQ(File("exec.csv"), "ms,program,argument,result\n") << "no cycle ran";
}

TEST_F(SimScript, AMissingProgramFolderEndsWithItsDosError) {
  sim::SimOptions options;
  options.program_dir = (out / "gone").string();
  EXPECT_EQ(Run("idle.txt", options), 3);
  EXPECT_NE(File("run.log").find("gone"), std::string::npos);
}

}  // namespace
