#include "game/cycle/instructions.h"

#include "game/cycle/text_attributes_test.h"
#include "game/input_feed_test.h"

namespace game {
namespace {

using namespace text_attributes;

class InstructionsTest : public testing::InputFeedTest {
 public:
  // Shows the screen and returns it as it stands while the game waits for the key.
  pc::VideoState Show() {
    pc::VideoState shown;
    WaitText("Press any key to start");
    Idle(20);
    Capture(&shown);
    Type("x");
    RunScreen(ShowInstructions);
    return shown;
  }
  void Enter(const char* name1, const char* name2, std::string_view kind, uint8_t skill) {
    game::Setup.PlayerName[0] = name1;
    game::Setup.PlayerName[1] = name2;
    game::Setup.OpponentKind = kind;
    game::Setup.SkillLevel = skill;
  }
};

TEST_F(InstructionsTest, ComputerScreenRowByRow) {
  // As the skill selection leaves it: something on the screen, the mouse cursor shown.
  machine.console.Write("left over");
  machine.mouse.ShowCursor();
  MouseShown = true;
  Enter("ANONYMOUS", "COMPUTER", ComputerOpponent, 50);
  const pc::VideoState s = Show();

  ExpectText(s, 1, 1, std::string(34, ' ') + "INSTRUCTION", LightGreen);
  ExpectText(s, 1, 3, "The primary objective of every player is to lead his", White);
  ExpectText(s, 53, 3, " PIG ", LightMagenta);
  ExpectText(s, 58, 3, "to the finish first.", White);
  ExpectText(s, 1, 5, std::string(21, ' ') + "You know that pigs love mud very much.", White);
  ExpectText(s, 1, 7, "So you must avoid", White);
  ExpectText(s, 18, 7, " MUDBATHES ", Yellow);
  ExpectText(s, 29, 7, "by jumping over them, else they'll ", White);
  ExpectText(s, 64, 7, "DELAY", Yellow);
  ExpectText(s, 69, 7, " you.", White);
  ExpectText(s, 1, 10, "ANONYMOUS (Player 1), ", LightRed);
  ExpectText(s, 23, 10, "you will direct the downer pig with ", White);
  ExpectText(s, 59, 10, "SPACE", LightRed);
  ExpectText(s, 64, 10, " key", White);
  ExpectText(s, 1, 12, "Player 2 ", LightCyan);
  const std::string rest = "is COMPUTER. Skill level (probability of jumping over mudbath) is 50%";
  ExpectText(s, 10, 12, rest, White);
  EXPECT_EQ(RowText(s, 12).size(), 78u);
  ExpectText(s, 1, 17,
             "    Don't pay attention to some mashine errors occuring in the programme --", White);
  EXPECT_EQ(RowText(s, 17).size(), 75u);
  ExpectText(s, 1, 18, std::string(27, ' ') + "they're just uncorrectable", White);
  ExpectText(s, 29, 24, "Press any key to start", White);
  EXPECT_EQ(RowText(s, 24).size(), 50u);
  for (int row : {2, 4, 6, 8, 9, 11, 13, 14, 15, 16, 19, 20, 21, 22, 23, 25})
    EXPECT_EQ(RowText(s, row), "") << "row " << row;

  EXPECT_FALSE(s.CursorVisible());
  EXPECT_FALSE(MouseShown);
  EXPECT_FALSE(machine.mouse.CursorShown());
}

TEST_F(InstructionsTest, HumanWithTwelveCharactersFillsRow12) {
  Enter("PIGGY", "ABCDEFGHIJKL", HumanOpponent, 0);
  const pc::VideoState s = Show();
  ExpectText(s, 1, 10, "PIGGY (Player 1), ", LightRed);
  ExpectText(s, 1, 12, "ABCDEFGHIJKL (Player 2), ", LightCyan);
  ExpectText(s, 26, 12, "you will direct the upper pig with any of ", White);
  ExpectText(s, 68, 12, "MOUSE BUTTONS", LightCyan);
  EXPECT_EQ(RowText(s, 12).size(), 80u);
  EXPECT_EQ(RowText(s, 13), "");
  ExpectText(s, 1, 17, "    Don't pay", White);
  EXPECT_EQ(RowText(s, 18).size(), 53u);
}

TEST_F(InstructionsTest, OnlyAKeyPressedOnTheFinishedScreenStartsTheRace) {
  Enter("A", "B", HumanOpponent, 0);
  // The Enter of the skill selection and keys typed ahead are pending on entry.
  machine.keyboard.PushKeystroke({'\r', pc::scan::Enter});
  machine.keyboard.PushKeystroke({0, pc::scan::Down});
  machine.keyboard.PushKeystroke({'q', pc::scan::Q});
  bool pressed = false;
  Idle(500);
  Do([&] { pressed = true; });
  Type("z");
  RunScreen(ShowInstructions);
  EXPECT_TRUE(pressed);
  ASSERT_TRUE(machine.console.KeyPressed()) << "the key that ended the wait stays pending";
  EXPECT_EQ(machine.console.ReadKey(), 'z');
}

}  // namespace
}  // namespace game
