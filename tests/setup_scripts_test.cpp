// Scripted runs of the setup and instruction screens, checked on the text dumps of their shots
// (characters and attributes) and on the tone log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cycle/setup_layout_test.h"
#include "tests/sim_run.h"

namespace {

using namespace game::setup_layout;
using simtest::TextShot;

// The setup screen's words and hints as a shot shows them.
struct SetupShot : TextShot {
  SetupShot(TextShot shot) : TextShot(std::move(shot)) {}
  template <size_t N>
  void ExpectPieces(const Piece (&pieces)[N], int row = 0) const {
    for (const Piece& p : pieces) ExpectCp437(p.column, p.row ? p.row : row, p.text, p.attribute);
  }
  void ExpectQuestion(int row) const { ExpectPieces(Question, row); }
  void ExpectChoiceHints() const { ExpectPieces(ChoiceHints); }
  void ExpectSkillRow(std::u32string_view value) const {
    ExpectPieces(SkillRow);
    Expect(SkillValueColumn, 5, value, SkillValueAttribute);
    EXPECT_EQ(Row(5).size(), size_t(SkillRowLength));
  }
};

class SetupScript : public simtest::SimRun {
 protected:
  void Run(const std::string& script) { ASSERT_EQ(RunScript(script), 0) << script; }
  SetupShot Shot(const std::string& name) const { return SimRun::Shot(name); }
  // The frequencies of tones.csv in order, with the length of each.
  std::vector<std::pair<double, double>> Tones() const {
    std::vector<std::pair<double, double>> tones;
    for (const simtest::Tone& t : SimRun::Tones()) tones.emplace_back(t.hz, t.end_ms - t.start_ms);
    return tones;
  }
};

TEST_F(SetupScript, HumanPlayer2ChosenByClick) {
  Run("setup_human.txt");
  const SetupShot entry = Shot("p1_entry");
  entry.Expect(1, 1, U"Player 1, enter your name (12 symbols restriction) ", LightRed);
  entry.Expect(52, 1, U"Ann 7", LightGreen);

  const SetupShot choice = Shot("choice");
  choice.ExpectQuestion(3);
  choice.ExpectChoiceHints();
  EXPECT_EQ(choice.Row(2), U"");

  const SetupShot second = Shot("p2_entry");
  second.Expect(1, 3, U"Player 2 will be human                      ", White);
  second.Expect(24, 22, std::u32string(32, U' '), White);
  second.Expect(24, 24, std::u32string(32, U' '), White);
  second.Expect(1, 5, U"Player 2, enter your name (12 symbols restriction) ", LightMagenta);
  second.Expect(52, 5, U"abcdefghijklmnop", LightCyan);

  const SetupShot instructions = Shot("instructions");
  instructions.Expect(1, 1, U"                                  INSTRUCTION", LightGreen);
  instructions.Expect(1, 10, U"ANN 7 (Player 1), ", LightRed);
  instructions.Expect(19, 10, U"you will direct the downer pig with ", White);
  instructions.Expect(55, 10, U"SPACE", LightRed);
  instructions.Expect(60, 10, U" key", White);
  instructions.Expect(1, 12, U"ABCDEFGHIJKL (Player 2), ", LightCyan);
  instructions.Expect(26, 12, U"you will direct the upper pig with any of ", White);
  instructions.Expect(68, 12, U"MOUSE BUTTONS", LightCyan);
  instructions.Expect(29, 24, U"Press any key to start", White);
}

TEST_F(SetupScript, ComputerPlayer2WithTheSkillLevelAtItsLimits) {
  Run("setup_computer.txt");
  Shot("choice").ExpectQuestion(3);
  const SetupShot skill = Shot("skill");
  skill.Expect(1, 3, U"Player 2 will be computer                   ", White);
  skill.ExpectSkillRow(U"70%");
  skill.Expect(11, 22, U"USE MOUSE ON THE LIGHTCYAN ARROWS & PRESS ENTER WHEN READY", White);
  skill.Expect(11, 24, U"             YOU MAY ALSO USE THE ARROW KEYS", White);
  Shot("skill_min").ExpectSkillRow(U"50%");
  Shot("skill_max").ExpectSkillRow(U"99%");
  Shot("skill_end").ExpectSkillRow(U"50%");

  // Taken two seconds after the screen was complete: the Enter of the skill selection did not
  // start the race.
  const SetupShot instructions = Shot("instructions");
  instructions.Expect(1, 10, U"ANONYMOUS (Player 1), ", LightRed);
  instructions.Expect(1, 12, U"Player 2 ", LightCyan);
  instructions.Expect(
      10, 12, U"is COMPUTER. Skill level (probability of jumping over mudbath) is 50%", White);
  EXPECT_EQ(instructions.Row(12).size(), 78u);
  instructions.Expect(
      1, 17, U"    Don't pay attention to some mashine errors occuring in the programme --", White);
  instructions.Expect(1, 18, U"                           they're just uncorrectable", White);
  for (int row : {2, 4, 6, 8, 9, 11, 13, 14, 15, 16, 19, 20, 21, 22, 23, 25})
    EXPECT_EQ(instructions.Row(row), U"") << "row " << row;
}

TEST_F(SetupScript, EverySkillStepSoundsTheNewValue) {
  Run("setup_computer.txt");
  // The chip plays a frequency to within its frequency number's step.
  constexpr double ToneToleranceHz = 1.0;
  const auto tones = Tones();
  // Down to 50, up to 99, then down and up in each pass while the button and Up are held, one
  // step down by key, and held down to 50 again: each tone the new value + 50 Hz, 100 ms.
  std::vector<double> want;
  for (int v = 69; v >= 50; --v) want.push_back(v + 50);
  for (int v = 51; v <= 99; ++v) want.push_back(v + 50);
  const size_t pairs_at = want.size();
  ASSERT_GT(tones.size(), pairs_at + 2 + 1 + 48);
  const size_t pairs = (tones.size() - pairs_at - 1 - 48) / 2;
  for (size_t i = 0; i < pairs; ++i) {
    want.push_back(148);
    want.push_back(149);
  }
  for (int v = 98; v >= 50; --v) want.push_back(v + 50);
  ASSERT_EQ(tones.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(tones[i].first, want[i], ToneToleranceHz) << "tone " << i;
    EXPECT_NEAR(tones[i].second, 100, 0.05) << "tone " << i;
  }
}

TEST_F(SetupScript, ClicksChooseOnlyOverTheWordsAndTheArrows) {
  Run("setup_clicks.txt");
  const SetupShot open = Shot("still_open");
  open.ExpectQuestion(3);
  open.ExpectChoiceHints();
  Shot("skill").ExpectSkillRow(U"71%");
  EXPECT_EQ(Shot("instructions").Row(12),
            U"Player 2 is COMPUTER. Skill level (probability of jumping over mudbath) is 71%");
}

TEST_F(SetupScript, EnterStillHeldEndsTheSkillSelectionAtOnce) {
  Run("setup_enter_held.txt");
  EXPECT_EQ(Shot("instructions").Row(12),
            U"Player 2 is COMPUTER. Skill level (probability of jumping over mudbath) is 70%");
  EXPECT_EQ(Shot("still_waiting").Row(24), U"                            Press any key to start");
}

TEST_F(SetupScript, LongPlayer1LineMovesOnlyTheQuestion) {
  Run("setup_long_name.txt");
  for (const char* name : {"choice", "still_open"}) {
    SCOPED_TRACE(name);
    const SetupShot choice = Shot(name);
    EXPECT_EQ(choice.Row(1).size(), 80u);
    EXPECT_EQ(choice.Row(2), U"");
    EXPECT_EQ(choice.Row(3), U"");
    choice.ExpectQuestion(4);
    choice.ExpectChoiceHints();
  }
  const SetupShot second = Shot("p2_entry");
  second.Expect(1, 3, U"Player 2 will be human                      ", White);
  second.ExpectQuestion(4);
  second.Expect(1, 5, U"Player 2, enter your name (12 symbols restriction) ", LightMagenta);
  const SetupShot instructions = Shot("instructions");
  instructions.Expect(1, 10, U"ABCDEFGHIJKL (Player 1), ", LightRed);
  instructions.Expect(1, 12, U"BOB (Player 2), ", LightCyan);
}

TEST_F(SetupScript, KeysChooseAndEveryCycleAsksAgain) {
  Run("setup_keys.txt");
  Shot("instructions").Expect(1, 12, U"    (Player 2), ", LightCyan);
  const SetupShot choice = Shot("choice2");
  choice.Expect(52, 1, U"x", LightGreen);
  choice.ExpectQuestion(3);
  choice.ExpectChoiceHints();
  Shot("skill").ExpectSkillRow(U"70%");
  const SetupShot instructions = Shot("instructions2");
  instructions.Expect(1, 10, U"X (Player 1), ", LightRed);
  EXPECT_EQ(instructions.Row(12),
            U"Player 2 is COMPUTER. Skill level (probability of jumping over mudbath) is 70%");
}

TEST_F(SetupScript, ATabInANameIsIgnored) {
  Run("setup_control_codes.txt");
  Shot("choice").Expect(52, 1, U"pig", LightGreen);
  EXPECT_EQ(Shot("choice").Row(1).size(), 54u);
  Shot("instructions").Expect(1, 10, U"PIG (Player 1), ", LightRed);
}

}  // namespace
