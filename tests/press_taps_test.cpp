// Taps and clicks as short as a player's, at moments spread over the game's rounds of looks:
// every one of them counts. One row a kind of tap, one scripted run a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sim_run.h"

namespace {

using simtest::Opening;

constexpr int Moments = 20;
// The race: moments 10 ms apart from 400 ms after it begins, in its first frames, before any
// mud bath can reach the lower pig.
constexpr int RaceFirstMomentMs = 400;
constexpr int RaceMomentStepMs = 10;
// The setup screen's loops and the quit prompt go round in well under a millisecond.
constexpr int PollMomentStepMs = 1;
// The take-off chirp's first note.
constexpr double JumpChirpFirstHz = 309.5;
// The lower lane's ground strip, rows 390 to 420 of the 640-pixel-wide screen.
constexpr size_t ScreenWidth = 640, GroundTop = 390, GroundBottom = 420;
// Where the quit prompt's words stand, on black between the upper lane and the lower pig.
constexpr size_t PromptTop = 200, PromptBottom = 219, PromptLeft = 200, PromptRight = 520;

std::string Wait(int ms) {
  return "wait " + std::to_string(ms) + "\n";
}

// A race against a human Player 2 who never clicks, begun with Enter so that Player 1 has not
// jumped.
std::string Race() {
  return Opening({"name", "choice", "human_name", "instructions_after_name"}) +
         "tap enter\nwait-graphics timeout=10000\n";
}
// The same race with its quit prompt open.
std::string Prompt() {
  return Race() + Wait(RaceFirstMomentMs) + "tap esc\nwait 300\n";
}

// The skill selection: the pointer placed, a moment, the input, then a shot of it.
std::string Skill(const std::string& pointer, int at, const std::string& input) {
  return Opening({"name", "choice", "skill"}) + pointer + Wait(at) + input +
         "wait 300\nshot skill\n";
}
// An instant click over the text cell "COLUMN ROW" of the skill selection.
std::string SkillClick(const std::string& cell, int at) {
  return Skill("mouse " + cell + "\n", at, "button left down\nbutton left up\n");
}

class PressTaps : public simtest::SimRun {
 protected:
  int RunFresh(const std::string& script) {
    std::filesystem::remove_all(sim_out);
    return Run(script);
  }
  int Chirps() const {
    const std::vector<simtest::Tone> tones = Tones();
    return static_cast<int>(std::count_if(tones.begin(), tones.end(),
                                          [](const auto& t) { return t.hz == JumpChirpFirstHz; }));
  }
  bool SkillShown(std::u32string_view value) const {
    return Shot("skill").Row(5).find(value) != std::u32string::npos;
  }
  bool PromptShown(const std::string& shot) const {
    const std::vector<uint8_t> pix = Pix(shot);
    if (pix.size() < PromptBottom * ScreenWidth) return false;
    for (size_t y = PromptTop; y <= PromptBottom; ++y) {
      for (size_t x = PromptLeft; x <= PromptRight; ++x)
        if (pix[y * ScreenWidth + x] != 0) return true;
    }
    return false;
  }
  bool GroundMoved(const std::string& before, const std::string& after) const {
    const std::vector<uint8_t> a = Pix(before), b = Pix(after);
    if (a.size() < GroundBottom * ScreenWidth || b.size() != a.size()) return false;
    return !std::equal(a.begin() + GroundTop * ScreenWidth, a.begin() + GroundBottom * ScreenWidth,
                       b.begin() + GroundTop * ScreenWidth);
  }
};

TEST_F(PressTaps, EveryQuickTapAndClickCounts) {
  struct Row {
    const char* what;
    int step_ms;
    std::function<std::string(int moment_ms)> script;
    std::function<bool(int status)> counted;
  };
  const Row rows[] = {
      {"a Space tap of 1 ms starts a jump", RaceMomentStepMs,
       [](int at) { return Race() + Wait(at) + "press space\nwait 1\nrelease space\nwait 1500\n"; },
       [this](int status) { return status == 0 && Chirps() == 1; }},
      {"an Esc tap of 20 ms opens the quit prompt, which Y answers", RaceMomentStepMs,
       [](int at) {
         return Race() + Wait(at) + "press esc\nwait 20\nrelease esc\nwait 1500\n" +
                "tap y\nwait-exit timeout=1000\n";
       },
       [](int status) { return status == 0; }},
      {"a Y tap of 1 ms at the quit prompt ends the game", PollMomentStepMs,
       [](int at) {
         return Prompt() + Wait(at) + "press y\nwait 1\nrelease y\nwait-exit timeout=1000\n";
       },
       [](int status) { return status == 0; }},
      {"an instant N (down and up in one moment) at the quit prompt lets the race go on",
       PollMomentStepMs,
       [](int at) {
         return Prompt() + Wait(at) + "shot prompt\npress n\nrelease n\nwait 500\nshot after\n";
       },
       [this](int status) {
         return status == 0 && PromptShown("prompt") && !PromptShown("after") &&
                GroundMoved("prompt", "after");
       }},
      {"an instant click on Human chooses a human Player 2", PollMomentStepMs,
       [](int at) {
         return Opening({"name", "choice"}) + "mouse 19 3\n" + Wait(at) +
                "button left down\nbutton left up\nwait-text Player 2, enter your name "
                "timeout=1000\n";
       },
       [](int status) { return status == 0; }},
      {"an instant H chooses a human Player 2", PollMomentStepMs,
       [](int at) {
         return Opening({"name", "choice"}) + Wait(at) +
                "press h\nrelease h\nwait-text Player 2, enter your name timeout=1000\n";
       },
       [](int status) { return status == 0; }},
      {"an instant Down lowers the skill by one", PollMomentStepMs,
       [](int at) { return Skill("", at, "press down\nrelease down\n"); },
       [this](int status) { return status == 0 && SkillShown(U" 69%"); }},
      {"an instant Enter ends the skill selection", PollMomentStepMs,
       [](int at) {
         return Skill("", at, "press enter\nrelease enter\n") +
                "wait-text Press any key to start timeout=1000\n";
       },
       [](int status) { return status == 0; }},
      {"an instant click on the up arrow raises the skill by one", PollMomentStepMs,
       [](int at) { return SkillClick("55 5", at); },
       [this](int status) { return status == 0 && SkillShown(U" 71%"); }},
      {"an instant click on the down arrow lowers the skill by one", PollMomentStepMs,
       [](int at) { return SkillClick("49 5", at); },
       [this](int status) { return status == 0 && SkillShown(U" 69%"); }},
  };
  for (const Row& row : rows) {
    std::string missed;
    for (int i = 0; i < Moments; ++i) {
      const int at = (row.step_ms == RaceMomentStepMs ? RaceFirstMomentMs : 0) + i * row.step_ms;
      if (!row.counted(RunFresh(row.script(at)))) missed += " " + std::to_string(at);
    }
    EXPECT_EQ(missed, "") << row.what << ": missed at these ms";
  }
}

}  // namespace
