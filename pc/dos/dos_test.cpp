#include "pc/dos/dos.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "pc/dos/program_exit.h"

namespace pc {
namespace {

TEST(Dos, ErrorNumbersOfAFailedDirectoryChange) {
  EXPECT_EQ(DosErrorOfErrno(ENOENT), dos_error::PathNotFound);
  EXPECT_EQ(DosErrorOfErrno(ENOTDIR), dos_error::PathNotFound);
  EXPECT_EQ(DosErrorOfErrno(EACCES), dos_error::AccessDenied);
}

TEST(Dos, AFailedChangeEndsTheProgramWithOneLineOnStandardError) {
  ChildProcessRunner runner;
  std::string err;
  StandardStreams streams{nullptr, [&](std::string_view t) { err += t; }};
  Dos dos("/nowhere/Grunzel", runner, streams);
  try {
    dos.ChangeDirectory("/nowhere/at all");
    FAIL() << "returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, dos_error::PathNotFound);
  }
  EXPECT_NE(err.find("/nowhere/at all"), std::string::npos);
  EXPECT_EQ(err.back(), '\n');
  EXPECT_EQ(err.find('\n'), err.size() - 1);
}

TEST(Dos, RunsAProgramWithOneVerbatimArgument) {
  ChildProcessRunner runner;
  // The argument reaches the program as one word, shell characters and all.
  EXPECT_EQ(runner.Run("/bin/sh", "-c"), 2);  // sh -c with no command string: a usage error
  EXPECT_EQ(runner.Run("/usr/bin/test", "x;exit 7"), 0);
  EXPECT_EQ(runner.Run("/no/such/program", "x"), -1);
}

TEST(Dos, ChildrenGetTheVariablesGivenThem) {
  ChildProcessRunner runner;
  constexpr char Name[] = "GRUNZEL_TEST_CHILD_VARIABLE";
  EXPECT_EQ(runner.Run("/usr/bin/printenv", Name), 1);  // not set
  runner.SetChildVariable(Name, "322,280,640,480");
  EXPECT_EQ(runner.Run("/usr/bin/printenv", Name), 0);
  EXPECT_EQ(runner.Run("/usr/bin/printenv", "PATH"), 0);  // the rest of the environment stays
}

}  // namespace
}  // namespace pc
