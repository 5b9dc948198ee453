// The game under bad input and faults, in the simulated host: Ctrl+Break at every phase, the
// longest line and characters outside ASCII in the names, the program folder removed while
// the game runs, a program folder whose name a shell would interpret, and a missing, empty,
// truncated or foreign intro animation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sim_run.h"

namespace {

namespace fs = std::filesystem;

using simtest::ReadFile;
using simtest::WriteFile;

void WriteProgram(const fs::path& p, const std::string& shell_text) {
  WriteFile(p, "#!/bin/sh\n" + shell_text);
  fs::permissions(p, fs::perms::owner_all);
}

// Script pieces that bring the game to each of its phases.
const std::string ToNameEntry = simtest::Opening({"name"});
const std::string ToChoice = simtest::Opening({"name", "choice"});
const std::string ToHumanName = simtest::Opening({"name", "choice", "human_name"});
const std::string ToSkill = simtest::Opening({"name", "choice", "skill"});
const std::string ToInstructions =
    simtest::Opening({"name", "choice", "skill", "instructions_after_skill"});
const std::string ToRace =
    simtest::Opening({"name", "choice", "skill", "instructions_after_skill", "race"}) +
    "wait 3000\n";
const std::string ToQuitPrompt = ToRace + "press esc\nwait 1500\nrelease esc\n";
// A race against the computer lasts a minute or two; Backspace does nothing in it and ends
// the result screen.
std::string ThroughTheRace() {
  std::string s = ToRace;
  for (int i = 0; i < 150; ++i) s += "wait 2000\ntap backspace\n";
  return s;
}

using Faults = simtest::SimRun;

// Ctrl+Break ends the game at the console's next key read or text output, wherever it is. The
// opponent choice and the quit prompt read only the mouse and port 60h, so there it takes
// effect once the choice is made or N goes back to the race.
struct BreakCase {
  const char* phase;
  std::string to_phase;
  std::string after_break;
};

class BreakAtEveryPhase : public Faults, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakAtEveryPhase, EndsWith255AndCaretC) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(Run(c.to_phase + "tap break\n" + c.after_break + "wait-exit timeout=5000\n"), 255);
  EXPECT_NE(File("run.log").find("^C"), std::string::npos) << File("run.log");
}

INSTANTIATE_TEST_SUITE_P(
    Phases, BreakAtEveryPhase,
    ::testing::Values(BreakCase{"NameEntry", ToNameEntry, ""},
                      BreakCase{"Choice", ToChoice, "wait 500\ntap c\n"},
                      BreakCase{"HumanName", ToHumanName, ""}, BreakCase{"Skill", ToSkill, ""},
                      BreakCase{"Instructions", ToInstructions, ""}, BreakCase{"Race", ToRace, ""},
                      BreakCase{"QuitPrompt", ToQuitPrompt, "wait 500\ntap n\n"}),
    [](const auto& info) { return std::string(info.param.phase); });

TEST_F(Faults, BreakOnTheResultScreenEndsWith255) {
  // No race lasts five minutes; the result screen then waits for a key.
  EXPECT_EQ(Run(ToRace + "wait 300000\nshot result\ntap break\nwait-exit timeout=5000\n"), 255);
  EXPECT_NE(File("run.log").find("^C"), std::string::npos);
  // Its top row is background, where the race has the white border of its panel.
  EXPECT_EQ(File("result.pix").substr(0, 100), std::string(100, '\0'));
}

TEST_F(Faults, TheLongestLineAndForeignCharactersMakeNamesAsTheConsoleTakesThem) {
  // 130 characters typed: the line input keeps 126, the name rule 12; letters outside ASCII
  // stay as typed (code page 437), a character code page 437 lacks never arrives, and one that
  // stands on a control code (the smiley, 01h) is not kept in the line.
  const std::string long_line(130, 'x');
  EXPECT_EQ(Run(ToNameEntry + "type " + long_line + "\nwait 100\nshot typed\ntap enter\n" +
                "wait-text HIGHLITED\ntap h\nwait-text Player 2, enter your name\n" +
                "type zoë€☺ß\ntap enter\nwait-text Press any key to start\nshot instructions\n"),
            0);
  const std::string typed = File("typed.txt");
  const std::string prompt = "Player 1, enter your name (12 symbols restriction) ";
  // Row 1 holds the prompt and 29 x, row 2 80 more, row 3 the last 17: 126 in all.
  EXPECT_NE(typed.find(prompt + std::string(29, 'x') + "\n" + std::string(80, 'x') + "\n" +
                       std::string(17, 'x') + std::string(63, ' ') + "\n"),
            std::string::npos)
      << typed;
  const std::string instructions = File("instructions.txt");
  EXPECT_NE(instructions.find("XXXXXXXXXXXX (Player 1), "), std::string::npos) << instructions;
  EXPECT_NE(instructions.find("ZOëß (Player 2), "), std::string::npos) << instructions;
}

TEST_F(Faults, AProgramFolderRemovedWhileTheGameRunsEndsTheNextCycleWithItsDosError) {
  // The intro player of the first cycle takes the folder away; the race still runs to its end.
  WriteProgram(program_dir / "aaplay", "rm -rf \"$(dirname \"$0\")\"\n");
  sim::SimOptions options;
  options.run_programs = true;
  EXPECT_EQ(Run(ThroughTheRace() + "wait-exit\n", options), 3);
  EXPECT_NE(File("run.log").find(program_dir.string()), std::string::npos) << File("run.log");
  EXPECT_NE(File("exec.csv").find("/aaplay,"), std::string::npos);
}

TEST_F(Faults, AProgramFolderNamedLikeShellCodeIsOnlyAFolder) {
  const fs::path odd =
      out / "Hof \"Grunzel\" 'Sau' $HOME ; touch pwned $(touch pwned2) `id` Ümläut";
  fs::create_directories(odd);
  WriteProgram(odd / "aaplay", "printf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n");
  sim::SimOptions options;
  options.run_programs = true;
  options.program_dir = odd.string();
  EXPECT_EQ(Run(ToNameEntry + "wait 100\n", options), 0);
  EXPECT_EQ(ReadFile(odd / "argument"), (odd / "grunzel.fli").string());
  EXPECT_NE(File("exec.csv").find(",0\n"), std::string::npos) << File("exec.csv");
  for (const fs::path& dir : {out, odd, program_dir, fs::current_path()}) {
    EXPECT_FALSE(fs::exists(dir / "pwned")) << dir;
    EXPECT_FALSE(fs::exists(dir / "pwned2")) << dir;
  }
}

// The intro animation, spoiled in every way a file can be: the game goes on to the setup
// screen all the same. These cases need the real animation player beside the tests.
struct IntroCase {
  const char* name;
  int keep_bytes;  // -1: no file; -2: the whole good file; else that many bytes of it
  const char* replacement;
};

class SpoiledIntro : public Faults, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(SpoiledIntro, TheGameGoesOnToTheSetupScreen) {
  const fs::path bin = GRUNZEL_BIN_DIR;
  ASSERT_TRUE(fs::exists(bin / "aaplay")) << "no animation player in " << bin;
  ASSERT_TRUE(fs::exists(bin / "grunzel.fli")) << "no animation in " << bin;
  const IntroCase& c = GetParam();
  fs::copy_file(bin / "aaplay", program_dir / "aaplay");
  const std::string good = ReadFile(bin / "grunzel.fli");
  ASSERT_GT(good.size(), size_t(std::max(c.keep_bytes, 0))) << "the animation is that short";
  if (c.replacement) {
    WriteFile(program_dir / "grunzel.fli", c.replacement);
  } else if (c.keep_bytes == -2) {
    WriteFile(program_dir / "grunzel.fli", good);
  } else if (c.keep_bytes >= 0) {
    WriteFile(program_dir / "grunzel.fli",
              good.substr(0, std::min<size_t>(c.keep_bytes, good.size())));
  }
  sim::SimOptions options;
  options.run_programs = true;
  EXPECT_EQ(Run("wait-text Player 1, enter your name timeout=60000\n", options), 0)
      << File("run.log");
  // The one program started: the player with the animation, run to an exit code of its own.
  const std::string exec = File("exec.csv");
  const std::string started =
      "," + (program_dir / "aaplay").string() + "," + (program_dir / "grunzel.fli").string() + ",";
  const size_t at = exec.find(started);
  ASSERT_NE(at, std::string::npos) << exec;
  const std::string result = exec.substr(at + started.size());
  EXPECT_TRUE(result.size() > 1 && result.back() == '\n' &&
              result.find_first_not_of("0123456789") == result.size() - 1)
      << exec;
  EXPECT_EQ(std::count(exec.begin(), exec.end(), '\n'), 2) << exec;
}

INSTANTIATE_TEST_SUITE_P(Files, SpoiledIntro,
                         ::testing::Values(IntroCase{"Missing", -1, nullptr},
                                           IntroCase{"Empty", 0, nullptr},
                                           IntroCase{"HeaderOnly", 128, nullptr},
                                           IntroCase{"Truncated", 5000, nullptr},
                                           IntroCase{"NotAnAnimation", 0, "plain text, no FLI\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, AMissingAnimationPlayerIsNotStartedAndTheGameGoesOn) {
  sim::SimOptions options;
  options.run_programs = true;
  EXPECT_EQ(Run("wait-text Player 1, enter your name timeout=5000\n", options), 0);
  EXPECT_NE(File("exec.csv").find("not-started"), std::string::npos) << File("exec.csv");
}

}  // namespace
