#include "game/race/opponent.h"

#include <cmath>

#include "game/input/keyboard.h"
#include "game/input_feed_test.h"
#include "game/race/race_state.h"

namespace game {
namespace {

constexpr uint8_t MudBathStart = 5;

class OpponentTest : public testing::InputFeedTest {
 public:
  OpponentTest() {
    Race = RaceState{};
    machine.random.Seed(12345);
  }
  void Opponent(std::string_view kind, uint8_t skill = 70) {
    game::Setup.OpponentKind = kind;
    game::Setup.SkillLevel = skill;
  }
  // Whether the generator has moved since `before` was copied from it.
  bool Drew(pc::Random before) { return before.Next() != pc::Random(machine.random).Next(); }
};

TEST_F(OpponentTest, ComputerDrawsOnceOnlyAtTheStartOfABath) {
  Opponent(ComputerOpponent);
  machine.mouse.SetButton(pc::LeftButton, true);  // buttons mean nothing to the computer
  for (uint8_t code : {1, 2, 3, 4, 6, 7, 8, 9}) {
    TrackCell(1, 2) = code;
    const pc::Random before = machine.random;
    EXPECT_FALSE(OpponentWantsJump()) << int{code};
    EXPECT_FALSE(Drew(before)) << int{code};
  }
  // A bath in the lower lane or further ahead in the upper one changes nothing either.
  TrackCell(1, 2) = 1;
  TrackCell(0, 2) = MudBathStart;
  TrackCell(1, 1) = MudBathStart;
  TrackCell(1, 3) = MudBathStart;
  EXPECT_FALSE(OpponentWantsJump());

  // At a bath: one draw r from 0..100, a take-off when SkillLevel >= r.
  TrackCell(1, 2) = MudBathStart;
  for (uint8_t skill : {50, 70, 99}) {
    game::Setup.SkillLevel = skill;
    for (int i = 0; i < 200; ++i) {
      pc::Random expected = machine.random;
      const bool jump = skill >= expected.Draw(101);
      ASSERT_EQ(OpponentWantsJump(), jump) << int{skill};
      ASSERT_EQ(expected.Next(), pc::Random(machine.random).Next()) << "exactly one draw";
    }
  }
}

TEST_F(OpponentTest, ComputerClearsBathsWithChanceSkillPlusOneIn101) {
  constexpr int Baths = 20000;
  TrackCell(1, 2) = MudBathStart;
  for (uint8_t skill : {50, 70, 99}) {
    Opponent(ComputerOpponent, skill);
    int cleared = 0;
    for (int i = 0; i < Baths; ++i) cleared += OpponentWantsJump();
    const double p = (skill + 1) / 101.0;
    const double bound = 5 * std::sqrt(p * (1 - p) / Baths);  // five standard deviations
    EXPECT_NEAR(cleared / double{Baths}, p, bound) << int{skill};
    if (skill == 99) {
      EXPECT_GT(Baths - cleared, 0) << "still sinks now and then";
    }
  }
}

TEST_F(OpponentTest, HumanJumpsOnAnyButtonAndIgnoresBaths) {
  Opponent(HumanOpponent);
  TrackCell(1, 2) = MudBathStart;
  const pc::Random before = machine.random;
  EXPECT_FALSE(OpponentWantsJump()) << "a bath does nothing for a human";
  EXPECT_FALSE(Drew(before));
  for (uint16_t button : {pc::LeftButton, pc::RightButton, pc::MiddleButton}) {
    Pause(1);  // frames, with their pauses: the press is seen and its release comes through
    machine.mouse.SetButton(button, true);
    EXPECT_TRUE(OpponentWantsJump()) << button;
    Pause(1);
    machine.mouse.SetButton(button, false);
  }
  EXPECT_FALSE(OpponentWantsJump());
}

TEST_F(OpponentTest, OnlyTheExactKindsCount) {
  TrackCell(1, 2) = MudBathStart;
  machine.mouse.SetButton(pc::LeftButton, true);
  for (const char* kind : {"", "HUM", "CPU", "human", "cpu "}) {
    Opponent(kind, 99);
    EXPECT_FALSE(OpponentWantsJump()) << '"' << kind << '"';
  }
}

}  // namespace
}  // namespace game
