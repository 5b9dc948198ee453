// Gamepads against the keyboard and the mouse: the same game played step for step with pads
// gives the same screens, the same chip writes and the same tones.
#include <map>
#include <vector>

#include "tests/sim_run.h"

namespace simtest {
namespace {

class GamepadScript : public SimRun {
 protected:
  // Every file of the run but its log and the start of programs, by name.
  std::map<std::string, std::string> Played(const std::string& script) {
    fs::remove_all(sim_out);
    EXPECT_EQ(RunScript(script), 0) << script;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(sim_out)) {
      const std::string name = entry.path().filename().string();
      if (name != "run.log" && name != "exec.csv") files[name] = File(name);
    }
    return files;
  }
};

TEST_F(GamepadScript, PadsPlayAsTheKeyboardAndTheMouse) {
  struct Pair {
    const char* keys_and_mouse;
    const char* pads;
    size_t files;  // the shots' dumps and pictures, fm.csv, tones.csv
    // The chip's pitch (49716 x frequency number / 2^(20 - block)) of the first tones, and
    // whether they are all: the race's first step ticks (E at 165 Hz, 147 Hz) and the jump
    // chirp's D# (311 Hz); the skill steps to 71, 70 and 69 (121, 120 and 119 Hz).
    std::vector<double> first_hz;
    bool all;
  };
  const Pair pairs[] = {
      {"race_keys_mouse.txt", "race_pads.txt", 2 * 4 + 2, {164.24, 146.03, 146.03, 309.52}, false},
      {"skill_keys_mouse.txt", "skill_pads.txt", 2 * 2 + 2, {120.24, 119.29, 118.34}, true}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.pads);
    const auto expected = Played(p.keys_and_mouse);
    const auto played = Played(p.pads);
    EXPECT_EQ(expected.size(), p.files);
    // The keyboard's run sounds the tones (the pads' run must match it file for file), or
    // comparing the two proves nothing about them.
    const std::vector<Tone> tones =
        ParseTones(expected.count("tones.csv") ? expected.at("tones.csv") : "");
    if (p.all) {
      EXPECT_EQ(tones.size(), p.first_hz.size());
    }
    ASSERT_GE(tones.size(), p.first_hz.size());
    for (size_t i = 0; i < p.first_hz.size(); ++i)
      EXPECT_NEAR(tones[i].hz, p.first_hz[i], 0.05) << "tone " << i;
    ASSERT_EQ(played.size(), expected.size());
    for (const auto& [name, content] : expected) {
      EXPECT_TRUE(played.count(name) && played.at(name) == content) << name << " differs";
    }
  }
}

}  // namespace
}  // namespace simtest
