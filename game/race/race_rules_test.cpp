// The race's rules, seen on the real frame loop through the platform: keys go in at the
// keyboard controller, time is the machine's clock.
#include <gtest/gtest.h>

#include <functional>

#include "game/cycle/game_cycle.h"
#include "game/cycle/players.h"
#include "game/race/drawing.h"
#include "game/race/race_state.h"
#include "game/race/run_race.h"
#include "game/test_machine.h"
#include "pc/dos/program_exit.h"
#include "pc/keyboard/scan_codes.h"

namespace game {
namespace {

class RaceRules : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Setup.OpponentKind = "cpu";
    game::Setup.SkillLevel = SkillLevelDefault;
    SetUpRaceScreen();
    Race.Tracks[0].fill(1);
    Race.Tracks[1].fill(1);
  }
  void Space(bool down) { m.machine.keyboard.KeyEvent(pc::scan::Space, false, down); }
  // A Track whose bath's 5 reaches cell 1 at the mud test of frame M (counted from 0).
  static constexpr int M = 3;
  static constexpr Track WithBath = {1, 1, 1, 1, 5, 6, 7, 8, 9};
  // Answers the quit prompt once the frame's lane steps are done and the prompt polls.
  void AnswerPromptWith(uint8_t key) {
    const int16_t steps = Race.StepCount[1];
    m.on_yield = [this, key, steps] {
      if (Race.StepCount[1] > steps) m.machine.keyboard.KeyEvent(key, false, true);
    };
  }

  TestMachine m;
};

TEST_F(RaceRules, AJumpTakesFiveFrames) {
  Space(true);
  RunRaceFrame();
  Space(false);
  const int phase[] = {1, 2, 2, 0};
  const int height[] = {60, 60, 30, 0};
  EXPECT_EQ(Race.JumpPhase[0], 1);
  EXPECT_EQ(Race.JumpHeight[0], 30);
  for (int f = 0; f < 4; ++f) {
    RunRaceFrame();
    EXPECT_EQ(Race.JumpPhase[0], phase[f]) << "frame J+" << f + 1;
    EXPECT_EQ(Race.JumpHeight[0], height[f]) << "frame J+" << f + 1;
  }
}

TEST_F(RaceRules, TakeOffWindowsOfABath) {
  // Take-off frame -> the code the pig sinks in, 0 for clearing the bath.
  struct Case {
    int take_off_frame;
    int sinks_in;
  };
  const Case cases[] = {{M - 3, 6}, {M - 2, 7}, {M - 1, 0}, {M, 0}, {-1, 5}};
  for (const Case& c : cases) {
    SetUp();
    Race.Tracks[0] = WithBath;
    int sank_in = 0;
    for (int frame = 0; frame < 6 && sank_in == 0; ++frame) {
      Space(frame == c.take_off_frame);
      RunRaceFrame();
      if (Race.Lane0Stuck) sank_in = TrackCell(0, 1);
    }
    EXPECT_EQ(sank_in, c.sinks_in) << "take-off in frame " << c.take_off_frame;
  }
}

TEST_F(RaceRules, SpaceHeldJumpsEveryFifthFrame) {
  Space(true);
  int take_offs = 0;
  for (int frame = 0; frame < 25; ++frame) {
    const bool on_ground = Race.JumpPhase[0] == 0;
    RunRaceFrame();
    if (on_ground && Race.JumpPhase[0] == 1) ++take_offs;
    Race.Tracks[0].fill(1);
    Race.Tracks[1].fill(1);
  }
  EXPECT_EQ(take_offs, 5);
}

TEST_F(RaceRules, StuckPigsRunAgainAfterTheirCounts) {
  // The lower pig sinks in its own step: it runs again from the 22nd frame after.
  Race.Tracks[0] = WithBath;
  for (int f = 0; f <= M; ++f) RunRaceFrame();
  ASSERT_EQ(Race.Lane0Stuck, 1);
  for (int after = 1; after <= 21; ++after) {
    EXPECT_EQ(Race.Lane0Stuck, 1) << "frame " << after << " after";
    Race.Tracks[1].fill(1);
    RunRaceFrame();
  }
  EXPECT_EQ(Race.Lane0Stuck, 0);

  // The upper pig sinks while the lower runs: it runs again from the 23rd frame after.
  SetUp();
  Race.Tracks[1] = WithBath;
  game::Setup.OpponentKind = "hum";  // no jump at the bath
  for (int f = 0; f <= M; ++f) RunRaceFrame();
  ASSERT_EQ(Race.Lane1Running, 0);
  for (int after = 1; after <= 22; ++after) {
    EXPECT_EQ(Race.Lane1Running, 0) << "frame " << after << " after";
    Race.Tracks[0].fill(1);
    RunRaceFrame();
  }
  EXPECT_EQ(Race.Lane1Running, 1);
}

TEST_F(RaceRules, BothStuckAreFreedTogetherAfterALongPause) {
  game::Setup.OpponentKind = "hum";
  Race.Tracks = {WithBath, WithBath};
  for (int f = 0; f <= M; ++f) RunRaceFrame();
  ASSERT_EQ(Race.Lane0Stuck, 1);
  ASSERT_EQ(Race.Lane1Running, 0);
  const int16_t steps[2] = {Race.StepCount[0], Race.StepCount[1]};
  const int64_t before = m.clock.NowUs();
  RunRaceFrame();
  EXPECT_GE(m.clock.NowUs() - before, 1000 * 1000);
  EXPECT_EQ(Race.Lane0Stuck, 0);
  EXPECT_EQ(Race.Lane1Running, 1);
  EXPECT_EQ(Race.StepCount[0], steps[0] + 1) << "both Lanes run in the same frame";
  EXPECT_EQ(Race.StepCount[1], steps[1] + 1);
}

TEST_F(RaceRules, DistanceAndDeadHeat) {
  // 726 steps show 99; a dead heat at 727 goes to Player 1, in the lower lane's step.
  Race.StepCount = {725, 725};
  RunRaceFrame();
  EXPECT_EQ(Race.DistanceRun[0], 99);
  EXPECT_EQ(Race.DistanceRun[1], 99);
  m.on_yield = [this] { m.machine.keyboard.PushKeystroke({' ', pc::scan::Space}); };
  EXPECT_TRUE(RunRaceFrame());
  EXPECT_EQ(Race.RaceOver, 1);
  EXPECT_EQ(Race.StepCount[0], 0) << "zeroed by the result of the lower lane's step";
  EXPECT_EQ(Race.StepCount[1], 1) << "the upper lane's step still ran";
}

TEST_F(RaceRules, QuitPromptNContinuesYEnds) {
  m.machine.keyboard.KeyEvent(pc::scan::Esc, false, true);
  AnswerPromptWith(pc::scan::N);
  EXPECT_FALSE(RunRaceFrame());
  EXPECT_EQ(Race.QuitConfirmed, 0);
  EXPECT_TRUE(m.machine.graph.Active());
  // The N stays on port 60h until the next frame's reads have seen it; an Esc before then
  // would wait behind it.
  m.on_yield = nullptr;
  EXPECT_FALSE(RunRaceFrame());

  m.machine.keyboard.KeyEvent(pc::scan::Esc, false, true);
  AnswerPromptWith(pc::scan::Y);
  try {
    RunRaceFrame();
    FAIL() << "the program went on";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_FALSE(m.machine.graph.Active());
  EXPECT_EQ(Race.RaceOver, 0) << "no result screen";
}

}  // namespace
}  // namespace game
