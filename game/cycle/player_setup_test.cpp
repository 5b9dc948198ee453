#include "game/cycle/player_setup.h"

#include "game/input_feed_test.h"

namespace game {
namespace {

using pc::scan::Down;
using pc::scan::Up;

// Attributes of the screen's pieces: background in the high nibble, blink in bit 7.
constexpr uint8_t LightRedOnBlack = 0x0C, LightGreenOnBlack = 0x0A, WhiteOnBlack = 0x0F,
                  LightMagentaOnBlack = 0x0D, LightCyanOnBlack = 0x0B, YellowOnBlack = 0x0E,
                  HumanInitial = 0xEB, HumanRest = 0x6B, ComputerInitial = 0xAE,
                  ComputerRest = 0x2E;
constexpr char DownArrow = 25, UpArrow = 24;

class PlayerSetupTest : public testing::InputFeedTest {
 public:
  void Run() { RunScreen(RunPlayerSetup); }
  void ChooseComputer() { Type("c"); }
  void ClickAt(int column, int row, uint16_t button = pc::LeftButton) {
    Mouse(column, row);
    Button(button, true);
    WaitMs(TapHoldMs);
    Button(button, false);
  }
  void ExpectStillOpen() {
    Idle(50);
    Then([this] {
      EXPECT_EQ(game::Setup.OpponentKind, "");
      EXPECT_TRUE(ScreenHas("Will Player 2, be Human or Computer ?"));
      return true;
    });
  }
  int SkillShown() { return std::stoi(RowText(Screen(), 5).substr(50, 2)); }
  void WaitSkill(int value) {
    Then([this, value] { return SkillShown() == value; });
  }
  static void ExpectQuestion(const pc::VideoState& s, int row) {
    ExpectText(s, 1, row, "Will Player 2, be ", WhiteOnBlack);
    ExpectText(s, 19, row, "H", HumanInitial);
    ExpectText(s, 20, row, "uman", HumanRest);
    ExpectText(s, 24, row, " or ", WhiteOnBlack);
    ExpectText(s, 28, row, "C", ComputerInitial);
    ExpectText(s, 29, row, "omputer", ComputerRest);
    ExpectText(s, 36, row, " ?", WhiteOnBlack);
  }
};

TEST_F(PlayerSetupTest, HumanBranchThroughEveryPhase) {
  pc::VideoState entry, choice, second_entry;
  Type("Ann");
  Capture(&entry);
  Type("\r");
  WaitText("HIGHLITED");
  Capture(&choice);
  Type("h");
  WaitText("Player 2, enter");
  Type("bo");
  Capture(&second_entry);
  Type("b\r");
  Run();

  ExpectText(entry, 1, 1, "Player 1, enter your name (12 symbols restriction) ", LightRedOnBlack);
  ExpectText(entry, 52, 1, "Ann", LightGreenOnBlack);
  EXPECT_TRUE(entry.CursorVisible()) << "the cursor is left as the text mode set it";

  ExpectQuestion(choice, 3);
  ExpectText(choice, 24, 22, "USE MOUSE ON THE HIGHLITED WORDS", WhiteOnBlack);
  ExpectText(choice, 24, 24, " OR PRESS CORRESPONDING LETTERS ", WhiteOnBlack);
  EXPECT_FALSE(choice.CursorVisible());
  EXPECT_EQ(RowText(choice, 2), "");

  ExpectText(second_entry, 1, 3, "Player 2 will be human" + std::string(22, ' '), WhiteOnBlack);
  ExpectText(second_entry, 24, 22, std::string(32, ' '), WhiteOnBlack);
  ExpectText(second_entry, 24, 24, std::string(32, ' '), WhiteOnBlack);
  ExpectText(second_entry, 1, 5, "Player 2, enter your name (12 symbols restriction) ",
             LightMagentaOnBlack);
  ExpectText(second_entry, 52, 5, "bo", LightCyanOnBlack);
  EXPECT_TRUE(second_entry.CursorVisible());
  EXPECT_EQ(RowText(second_entry, 4), "");
  EXPECT_EQ(second_entry.cursor_column, 53);
  EXPECT_EQ(second_entry.cursor_row, 4);

  EXPECT_EQ(game::Setup.PlayerName[0], "ANN");
  EXPECT_EQ(game::Setup.PlayerName[1], "BOB");
  EXPECT_EQ(game::Setup.OpponentKind, "hum");
  EXPECT_EQ(game::Setup.SkillLevel, 0) << "untouched for a human";
  EXPECT_TRUE(Screen().CursorVisible());
  EXPECT_TRUE(MouseShown);
  EXPECT_TRUE(machine.mouse.CursorShown());
}

TEST_F(PlayerSetupTest, ComputerBranchShowsTheArrowsAndTheValue) {
  pc::VideoState skill;
  Type("\r");
  ChooseComputer();
  WaitText("70%");
  Capture(&skill);
  Type("\r");
  Run();

  ExpectText(skill, 1, 3, "Player 2 will be computer" + std::string(19, ' '), WhiteOnBlack);
  ExpectText(skill, 1, 5, "Choose computer player's skill level, 50..99% ", YellowOnBlack);
  ExpectText(skill, 47, 5, std::string("  ") + DownArrow + " ", LightCyanOnBlack);
  ExpectText(skill, 51, 5, "70%", LightGreenOnBlack);
  ExpectText(skill, 54, 5, std::string(" ") + UpArrow, LightCyanOnBlack);
  EXPECT_EQ(RowText(skill, 5).size(), 55u);
  ExpectText(skill, 11, 22, "USE MOUSE ON THE LIGHTCYAN ARROWS & PRESS ENTER WHEN READY",
             WhiteOnBlack);
  ExpectText(skill, 11, 24, std::string(13, ' ') + "YOU MAY ALSO USE THE ARROW KEYS", WhiteOnBlack);
  EXPECT_EQ(RowText(skill, 24).size(), 11u + 43u);
  EXPECT_FALSE(skill.CursorVisible());

  EXPECT_EQ(game::Setup.PlayerName[0], "ANONYMOUS");
  EXPECT_EQ(game::Setup.PlayerName[1], "COMPUTER");
  EXPECT_EQ(game::Setup.OpponentKind, "cpu");
  EXPECT_EQ(game::Setup.SkillLevel, 70);
  EXPECT_FALSE(Screen().CursorVisible());
  EXPECT_TRUE(MouseShown);
}

TEST(NameFromLine, KeepsTwelveCharactersInCapitals) {
  struct Case {
    const char* line;
    const char* name;
  };
  for (const Case& c :
       {Case{"", "ANONYMOUS"}, Case{"pig 7 a", "PIG 7 A"}, Case{"abcdefghijklmnop", "ABCDEFGHIJKL"},
        Case{"   ", "   "}, Case{"Mix-{z}", "MIX-{Z}"}, Case{"\x84t", "\x84T"}})
    EXPECT_EQ(NameFromLine(c.line), c.name) << c.line;
}

TEST_F(PlayerSetupTest, TypedNamesFollowTheNameRule) {
  Type("abcdefghijklmnop\r");
  Type("h");
  Type("   \r");
  Run();
  EXPECT_EQ(game::Setup.PlayerName[0], "ABCDEFGHIJKL");
  EXPECT_EQ(game::Setup.PlayerName[1], "   ");
}

// A long Player 1 line pushes the question down; the boxes, hints and the rewrite stay.
TEST_F(PlayerSetupTest, LongPlayer1LineMovesOnlyTheQuestion) {
  struct Case {
    size_t typed;
    int question_row;
  };
  for (const Case& c : {Case{28, 3}, Case{29, 4}, Case{108, 4}, Case{109, 5}}) {
    SCOPED_TRACE(c.typed);
    FreshStart();
    pc::VideoState choice, after;
    Type(std::string(c.typed, 'q') + "\r");
    WaitText("HIGHLITED");
    Capture(&choice);
    ClickAt(19, 3);  // the box of the word Human, wherever the word is
    WaitText("Player 2, enter");
    Capture(&after);
    Type("\r");
    Run();
    ExpectQuestion(choice, c.question_row);
    ExpectText(choice, 24, 22, "USE MOUSE", WhiteOnBlack);
    EXPECT_EQ(game::Setup.OpponentKind, "hum");
    ExpectText(after, 1, 3, "Player 2 will be human", WhiteOnBlack);
    ExpectText(after, 1, 5, "Player 2, enter", LightMagentaOnBlack);
    EXPECT_EQ(game::Setup.PlayerName[0], std::string(12, 'Q'));
  }
}

TEST_F(PlayerSetupTest, LongPlayer1LineStillTakesTheKeys) {
  pc::VideoState skill;
  Type(std::string(40, 'q') + "\r");
  Type("c");
  WaitText("70%");
  Capture(&skill);
  Type("\r");
  Run();
  EXPECT_EQ(game::Setup.OpponentKind, "cpu");
  ExpectText(skill, 1, 3, "Player 2 will be computer", WhiteOnBlack);
  // Row 4 still holds the question, which the rewrite of row 3 does not reach.
  EXPECT_EQ(RowText(skill, 4), "Will Player 2, be Human or Computer ?");
}

TEST_F(PlayerSetupTest, ClicksOverTheWordsChooseWithAnyButton) {
  struct Case {
    int column, row;
    uint16_t button;
    const char* kind;
  };
  for (const Case& c : {Case{19, 3, pc::LeftButton, "hum"}, Case{23, 3, pc::RightButton, "hum"},
                        Case{28, 3, pc::MiddleButton, "cpu"}, Case{35, 3, pc::LeftButton, "cpu"}}) {
    SCOPED_TRACE(c.column);
    FreshStart();
    Type("\r");
    WaitText("HIGHLITED");
    ClickAt(c.column, c.row, c.button);
    if (std::string(c.kind) == "hum") {
      Type("\r");
    } else {
      WaitText("70%");
      Type("\r");
    }
    Run();
    EXPECT_EQ(game::Setup.OpponentKind, c.kind);
  }
}

TEST_F(PlayerSetupTest, ClicksBesideTheWordsChangeNothing) {
  Type("\r");
  WaitText("HIGHLITED");
  for (auto [column, row] : {std::pair{18, 3}, {24, 3}, {27, 3}, {36, 3}, {20, 2}, {30, 4}}) {
    ClickAt(column, row);
    ExpectStillOpen();
  }
  Button(pc::LeftButton, true);  // held, with no pointer over a word
  ExpectStillOpen();
  Button(pc::LeftButton, false);
  Type("h\r");
  Run();
  EXPECT_EQ(game::Setup.OpponentKind, "hum");
}

TEST_F(PlayerSetupTest, ClickAndKeyInOnePassEndAsComputer) {
  struct Case {
    int column;
    uint8_t key;
  };
  for (const Case& c : {Case{19, pc::scan::C}, Case{28, pc::scan::H}}) {
    FreshStart();
    Type("\r");
    WaitText("HIGHLITED");
    Do([this, c] {
      machine.mouse.MoveTo(8 * (c.column - 1), 16);
      machine.mouse.SetButton(pc::LeftButton, true);
      machine.keyboard.KeyEvent(c.key, false, true);
    });
    WaitText("70%");
    Button(pc::LeftButton, false);
    Type("\r");
    Run();
    EXPECT_EQ(game::Setup.OpponentKind, "cpu") << c.column;
  }
}

TEST_F(PlayerSetupTest, SkillStepsWithTonesWithinTheLimits) {
  struct Case {
    const char* what;
    std::function<void(PlayerSetupTest&)> act;
    int value;
    int tones;
  };
  const Case cases[] = {
      {"one down key",
       [](PlayerSetupTest& t) {
         t.Arrow(Down);
         t.WaitSkill(69);
       },
       69, 1},
      {"down held to the limit",
       [](PlayerSetupTest& t) {
         t.Press(Down, true);
         t.WaitSkill(50);
         t.Idle(300);
         t.Release(Down, true);
       },
       50, 20},
      {"up held to the limit",
       [](PlayerSetupTest& t) {
         t.Press(Up, true);
         t.WaitSkill(99);
         t.Idle(300);
         t.Release(Up, true);
       },
       99, 29},
      {"clicks on the arrows",
       [](PlayerSetupTest& t) {
         t.ClickAt(49, 5);
         t.WaitSkill(69);
         t.ClickAt(55, 5, pc::RightButton);
         t.WaitSkill(70);
         t.ClickAt(55, 5);
         t.WaitSkill(71);
         t.ClickAt(50, 5);  // the value between the arrows
         t.ClickAt(48, 5);
         t.ClickAt(55, 4);
       },
       71, 3},
      {"down click and up key in one pass at 99",
       [](PlayerSetupTest& t) {
         t.Press(Up, true);
         t.WaitSkill(99);
         t.Mouse(49, 5);
         t.Button(pc::LeftButton, true);
         t.Then([&t] { return t.PausesSeen() >= 29 + 4; });
         t.Button(pc::LeftButton, false);
         t.Release(Up, true);
       },
       99, 29 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStart();
    Type("\r");
    ChooseComputer();
    WaitText("70%");
    c.act(*this);
    Idle(50);
    Type("\r");
    Run();
    EXPECT_EQ(game::Setup.SkillLevel, c.value);
    EXPECT_EQ(PausesSeen(), c.tones);
    EXPECT_EQ(SkillShown(), c.value);
  }
}

TEST_F(PlayerSetupTest, EnterStillHeldEndsTheSkillLoopAtOnce) {
  Type("ann");
  Press(pc::scan::Enter);  // never released
  WaitText("HIGHLITED");
  ClickAt(30, 3);
  Run();
  EXPECT_EQ(game::Setup.OpponentKind, "cpu");
  EXPECT_EQ(game::Setup.SkillLevel, 70);
  EXPECT_EQ(SkillShown(), 70);
  EXPECT_EQ(PausesSeen(), 0);
}

}  // namespace
}  // namespace game
