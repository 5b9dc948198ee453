#include "game/cycle/player_setup.h"

#include "game/cycle/setup_layout_test.h"
#include "game/input_feed_test.h"
#include "pc/audio/tone_log.h"

namespace game {
namespace {

using pc::scan::Down;
using pc::scan::Up;

// A skill step's tone: 100 DelayUnits.
constexpr int64_t SkillToneUs = 100'000;

// The layout's pieces and their attributes.
using namespace setup_layout;

class PlayerSetupTest : public testing::InputFeedTest, public pc::SoundListener {
 public:
  PlayerSetupTest() { machine.sound.Subscribe(this); }
  void OnSoundEvent(const pc::SoundEvent& event) override { sound_.push_back(event); }
  // The tones sounded since the last call.
  std::vector<pc::Tone> TakeTones() {
    std::vector<pc::Tone> tones = pc::ToneLog(sound_, clock.NowUs());
    sound_.clear();
    return tones;
  }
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
  template <size_t N>
  static void ExpectPieces(const pc::VideoState& s, const Piece (&pieces)[N], int row = 0) {
    for (const Piece& p : pieces) ExpectText(s, p.column, p.row ? p.row : row, p.text, p.attribute);
  }
  static void ExpectQuestion(const pc::VideoState& s, int row) { ExpectPieces(s, Question, row); }

 private:
  std::vector<pc::SoundEvent> sound_;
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

  ExpectText(entry, 1, 1, "Player 1, enter your name (12 symbols restriction) ", LightRed);
  ExpectText(entry, 52, 1, "Ann", LightGreen);
  EXPECT_TRUE(entry.CursorVisible()) << "the cursor is left as the text mode set it";

  ExpectQuestion(choice, QuestionRow);
  ExpectPieces(choice, ChoiceHints);
  EXPECT_FALSE(choice.CursorVisible());
  EXPECT_EQ(RowText(choice, 2), "");

  ExpectText(second_entry, 1, 3, "Player 2 will be human" + std::string(22, ' '), White);
  ExpectText(second_entry, 24, 22, std::string(32, ' '), White);
  ExpectText(second_entry, 24, 24, std::string(32, ' '), White);
  ExpectText(second_entry, 1, 5, "Player 2, enter your name (12 symbols restriction) ",
             LightMagenta);
  ExpectText(second_entry, 52, 5, "bo", LightCyan);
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

  ExpectText(skill, 1, 3, "Player 2 will be computer" + std::string(19, ' '), White);
  ExpectPieces(skill, SkillRow);
  ExpectText(skill, SkillValueColumn, 5, "70%", SkillValueAttribute);
  EXPECT_EQ(RowText(skill, 5).size(), size_t(SkillRowLength));
  ExpectPieces(skill, SkillHints);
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
    ExpectText(choice, 24, 22, "USE MOUSE", White);
    EXPECT_EQ(game::Setup.OpponentKind, "hum");
    ExpectText(after, 1, 3, "Player 2 will be human", White);
    ExpectText(after, 1, 5, "Player 2, enter", LightMagenta);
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
  ExpectText(skill, 1, 3, "Player 2 will be computer", White);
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

// The cells a host points at for a player without a mouse choose as a click there does.
TEST_F(PlayerSetupTest, TheClickTargetsChoose) {
  const SetupClickCells targets = SetupClickTargets();
  Type("\r");
  WaitText("HIGHLITED");
  ClickAt(targets.computer.column, targets.computer.row);
  WaitText("70%");
  ClickAt(targets.skill_up.column, targets.skill_up.row);
  WaitSkill(71);
  ClickAt(targets.skill_down.column, targets.skill_down.row);
  WaitSkill(70);
  Type("\r");
  Run();
  EXPECT_EQ(game::Setup.OpponentKind, "cpu");
  FreshStart();
  Type("\r");
  WaitText("HIGHLITED");
  ClickAt(targets.human.column, targets.human.row);
  WaitText("Player 2, enter");
  Type("\r");
  Run();
  EXPECT_EQ(game::Setup.OpponentKind, "hum");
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
    double last_hz;  // the speaker's pitch for the last value + 50 Hz: 1193182 / (1193181 div it)
  };
  const Case cases[] = {
      {"one down key",
       [](PlayerSetupTest& t) {
         t.Arrow(Down);
         t.WaitSkill(69);
       },
       69, 1, 119.009},
      {"down held to the limit",
       [](PlayerSetupTest& t) {
         t.Press(Down, true);
         t.WaitSkill(50);
         t.Idle(300);
         t.Release(Down, true);
       },
       50, 20, 100.007},
      {"up held to the limit",
       [](PlayerSetupTest& t) {
         t.Press(Up, true);
         t.WaitSkill(99);
         t.Idle(300);
         t.Release(Up, true);
       },
       99, 29, 149.017},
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
       71, 3, 121.000},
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
       99, 29 + 4, 149.017},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStart();
    TakeTones();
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
    const std::vector<pc::Tone> tones = TakeTones();
    ASSERT_EQ(tones.size(), size_t(c.tones));
    for (const pc::Tone& t : tones) EXPECT_EQ(t.end_us - t.start_us, SkillToneUs) << t.hz;
    EXPECT_NEAR(tones.back().hz, c.last_hz, 0.001);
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
  EXPECT_TRUE(TakeTones().empty());
}

}  // namespace
}  // namespace game
