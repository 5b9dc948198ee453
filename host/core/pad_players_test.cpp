/*
 * Checks how gamepad buttons turn into key, mouse-button and pointing actions for two players. One
 * PadPlayers object lives through a whole test, so a call's result depends on the connects,
 * presses and releases before it. The helpers hand back just the actions that their own calls
 * produced. Whole vectors are compared, so an extra action, a missing one or another order fails
 * the test.
 */
#include "host/core/pad_players.h"

#include <gtest/gtest.h>

#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

namespace host::pads {
namespace {

// Two targets lie on row 3 and two on row 5, so a D-pad step can change the row or move within
// one.
constexpr PointerTargets Targets{{19, 3}, {28, 3}, {49, 5}, {55, 5}};
// The first flag is set for both graphics screens, the second only while the quit prompt shows.
constexpr Screen Text{false, false}, Graphics{true, false}, Prompt{true, true};

Action Key(uint8_t scan, bool down, bool grey = false) {
  return Action::Key(scan, down, grey);
}
Action Left(bool down) {
  return Action::Mouse(pc::LeftButton, down);
}
Action PointAt(Cell c) {
  return Action::PointAt(c);
}

// googletest builds a new fixture for each test, so no pad or held button carries over from one
// test to the next.
class PadPlayersTest : public ::testing::Test {
 protected:
  std::vector<Action> Change(PadId pad, Button b, bool down, const Screen& screen = Graphics) {
    std::vector<Action> out;
    players.ButtonChanged(pad, b, down, screen, out);
    return out;
  }
  // Press and release: what each of them did.
  std::vector<Action> Tap(PadId pad, Button b, const Screen& screen = Graphics) {
    // Press actions come before release actions in the result, and both halves see the same
    // screen.
    std::vector<Action> out = Change(pad, b, true, screen);
    for (const Action& a : Change(pad, b, false, screen)) out.push_back(a);
    return out;
  }
  std::vector<Action> Unplug(PadId pad) {
    std::vector<Action> out;
    players.Disconnect(pad, out);
    return out;
  }
  PadPlayers players{Targets};
};

TEST_F(PadPlayersTest, PadsTakePlayersInTheOrderTheyConnect) {
  EXPECT_EQ(players.Connect(7), 1);
  EXPECT_EQ(players.Connect(3), 2);
  EXPECT_EQ(players.Connect(7), 1) << "connecting again changes nothing";
  EXPECT_EQ(players.Connect(9), 0) << "a third pad plays for nobody";
  // A pad without a player yields no actions, neither for its buttons nor when it is unplugged.
  EXPECT_TRUE(Tap(9, Button::A).empty());
  EXPECT_TRUE(Unplug(9).empty());
  // This frees player 1 while pad 3 stays player 2, so the newcomer fills the gap and nobody is
  // renumbered.
  Unplug(7);
  EXPECT_EQ(players.PlayerOf(7), 0);
  EXPECT_EQ(players.Connect(11), 1) << "a pad plugged in later takes the free player";
  EXPECT_EQ(players.PlayerOf(3), 2);
}

TEST_F(PadPlayersTest, PlayerOnesButtonsAreHisKeys) {
  players.Connect(1);
  struct Case {
    Button button;
    uint8_t scan;
    bool grey;
  };
  // All four face buttons share Space; only the two arrows carry the grey flag, which the release
  // must repeat.
  for (const Case& c :
       {Case{Button::A, pc::scan::Space, false}, Case{Button::B, pc::scan::Space, false},
        Case{Button::X, pc::scan::Space, false}, Case{Button::Y, pc::scan::Space, false},
        Case{Button::Up, pc::scan::Up, true}, Case{Button::Down, pc::scan::Down, true},
        Case{Button::Start, pc::scan::Enter, false}, Case{Button::Back, pc::scan::Esc, false}}) {
    SCOPED_TRACE(static_cast<int>(c.button));
    EXPECT_EQ(Tap(1, c.button, Text),
              (std::vector<Action>{Key(c.scan, true, c.grey), Key(c.scan, false, c.grey)}));
  }
  EXPECT_TRUE(Tap(1, Button::Left, Text).empty());
  EXPECT_TRUE(Tap(1, Button::Right, Graphics).empty());
}

TEST_F(PadPlayersTest, TwoFaceButtonsHoldOneSpaceUntilBothAreUp) {
  players.Connect(1);
  EXPECT_EQ(Change(1, Button::A, true), std::vector<Action>{Key(pc::scan::Space, true)});
  // Space is already down for A, so X adds no second press; the release waits until X, the last
  // holder, is up.
  EXPECT_TRUE(Change(1, Button::X, true).empty());
  EXPECT_TRUE(Change(1, Button::A, false).empty());
  EXPECT_EQ(Change(1, Button::X, false), std::vector<Action>{Key(pc::scan::Space, false)});
  EXPECT_TRUE(Change(1, Button::X, false).empty()) << "a second release is no new release";
}

// Only while the prompt stands (host/core/game_view.h) do A and B answer it; Esc alone, from the
// pad or the keyboard, opens nothing until the race shows the prompt.
TEST_F(PadPlayersTest, OnTheQuitPromptAAnswersYesAndBNo) {
  players.Connect(1);
  EXPECT_EQ(Tap(1, Button::A, Prompt),
            (std::vector<Action>{Key(pc::scan::Y, true), Key(pc::scan::Y, false)}));
  EXPECT_EQ(Tap(1, Button::B, Prompt),
            (std::vector<Action>{Key(pc::scan::N, true), Key(pc::scan::N, false)}));
  // Back sends Esc, but the screen handed in next is still Graphics, and the screen alone decides
  // what A means.
  Tap(1, Button::Back, Graphics);
  EXPECT_EQ(Change(1, Button::A, true), std::vector<Action>{Key(pc::scan::Space, true)})
      << "Esc pressed, the prompt not yet shown: A jumps";
  Change(1, Button::A, false);
  EXPECT_EQ(Change(1, Button::A, true, Text), std::vector<Action>{Key(pc::scan::Space, true)})
      << "on a text screen A is Space";
  Change(1, Button::A, false, Text);
  // A held from before the prompt lets go of what it held, Space, whatever shows then.
  Change(1, Button::A, true, Graphics);
  // A release worked out from the current screen would be Y going up, and Space would stay down
  // for good.
  EXPECT_EQ(Change(1, Button::A, false, Prompt), std::vector<Action>{Key(pc::scan::Space, false)});
}

TEST_F(PadPlayersTest, PlayerTwosPadIsTheMouse) {
  players.Connect(1);
  players.Connect(2);
  for (Button b : {Button::A, Button::B, Button::X, Button::Y}) {
    EXPECT_EQ(Tap(2, b), (std::vector<Action>{Left(true), Left(false)}));
  }
  EXPECT_TRUE(Tap(2, Button::Start, Text).empty());
  EXPECT_TRUE(Tap(2, Button::Right, Graphics).empty()) << "no pointing in the race";
  // On the setup screen the D-pad walks over the words and the arrows.
  struct Step {
    Button button;
    Cell at;
  };
  // Each step starts where the last one ended: (49,5), (55,5), up to (28,3), left to (19,3). The
  // second Left has nowhere further to go and points at the same cell again. One action per tap
  // means that the release of a direction adds nothing.
  for (const Step& s : {Step{Button::Down, Targets.skill_down},
                        Step{Button::Right, Targets.skill_up}, Step{Button::Up, Targets.computer},
                        Step{Button::Left, Targets.human}, Step{Button::Left, Targets.human}}) {
    SCOPED_TRACE(static_cast<int>(s.button));
    EXPECT_EQ(Tap(2, s.button, Text), std::vector<Action>{PointAt(s.at)});
  }
}

TEST_F(PadPlayersTest, FirstPointingGoesToTheUpperRow) {
  players.Connect(1);
  players.Connect(2);
  // With no earlier pointing, Right lands on (28,3), whereas Down as the first step in the walk
  // above lands on row 5.
  EXPECT_EQ(Tap(2, Button::Right, Text), std::vector<Action>{PointAt(Targets.computer)});
}

TEST_F(PadPlayersTest, AnUnpluggedPadReleasesWhatItHeld) {
  players.Connect(1);
  players.Connect(2);
  Change(1, Button::A, true);
  Change(1, Button::Up, true, Text);
  Change(2, Button::B, true);
  // Both keys are released though they were pressed on different screens, Space first as it was
  // pressed first.
  EXPECT_EQ(Unplug(1),
            (std::vector<Action>{Key(pc::scan::Space, false), Key(pc::scan::Up, false, true)}));
  EXPECT_EQ(Unplug(2), std::vector<Action>{Left(false)});
  // The first unplugging already let go of the button, so no second release may follow.
  EXPECT_TRUE(Unplug(2).empty());
}

TEST(PadButtons, NamesAndRawButtons) {
  EXPECT_EQ(ButtonNamed("a"), Button::A);
  EXPECT_EQ(ButtonNamed("back"), Button::Back);
  EXPECT_EQ(ButtonNamed("right"), Button::Right);
  // Names match in lower case only; an unknown name gives no button instead of a default.
  EXPECT_EQ(ButtonNamed("A"), std::nullopt);
  EXPECT_EQ(ButtonNamed("guide"), std::nullopt);
  EXPECT_EQ(RawButton(0), Button::A);
  EXPECT_EQ(RawButton(1), Button::B);
  EXPECT_EQ(RawButton(2), std::nullopt);
}

}  // namespace
}  // namespace host::pads
