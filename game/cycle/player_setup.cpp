// The setup screen: Player 1 types a name, Player 2 is chosen to be a human (who types a name)
// or the computer (whose SkillLevel the players set with the arrows), by key or by a click on
// the highlighted words and arrows.
#include "game/cycle/player_setup.h"

#include <string>

#include "game/cycle/players.h"
#include "game/cycle/text_colours.h"
#include "game/input/keyboard.h"
#include "game/input/mouse.h"
#include "game/platform.h"
#include "game/sound/effects.h"

namespace game {

namespace {

constexpr char DefaultName[] = "ANONYMOUS";
constexpr char ComputerName[] = "COMPUTER";

// Row 3 holds the question in the normal case; the mouse boxes and the rewrite of the row
// after the choice stay there even when a long Player 1 line pushes the question down.
constexpr int ChoiceRow = 3;
constexpr std::string_view QuestionLead = "Will Player 2, be ";
constexpr std::string_view HumanWord = "Human";
constexpr std::string_view Between = " or ";
constexpr std::string_view ComputerWord = "Computer";
constexpr int HumanColumn = QuestionLead.size() + 1;
constexpr int ComputerColumn = HumanColumn + HumanWord.size() + Between.size();
constexpr MouseBox HumanBox = CellsBox(HumanColumn, HumanColumn + HumanWord.size() - 1, ChoiceRow);
constexpr MouseBox ComputerBox =
    CellsBox(ComputerColumn, ComputerColumn + ComputerWord.size() - 1, ChoiceRow);

constexpr int HintColumn = 24;
constexpr int HintRow1 = 22, HintRow2 = 24;
constexpr std::string_view ChoiceHint1 = "USE MOUSE ON THE HIGHLITED WORDS";
constexpr std::string_view ChoiceHint2 = " OR PRESS CORRESPONDING LETTERS ";

// Row 5 of the computer branch: the prompt, the down arrow, the value, the up arrow.
constexpr int SkillRow = 5;
constexpr int DownArrowColumn = 49;
constexpr int SkillValueColumn = 51;
constexpr int UpArrowColumn = 55;
constexpr char DownArrow = 25, UpArrow = 24;  // code page 437
constexpr MouseBox DownArrowBox = CellsBox(DownArrowColumn, DownArrowColumn, SkillRow);
constexpr MouseBox UpArrowBox = CellsBox(UpArrowColumn, UpArrowColumn, SkillRow);
constexpr int SkillHintColumn = 11;

constexpr uint16_t SkillToneBaseHz = 50;  // a step sounds the new SkillLevel plus this
constexpr uint16_t SkillTonePauseUnits = 100;

void Colours(uint8_t foreground, uint8_t background = colour::Black) {
  Console().TextBackground(background);
  Console().TextColor(foreground);
}

void WriteAt(int column, int row, std::string_view text) {
  Console().GotoXY(column, row);
  Console().Write(text);
}

bool Clicked(const MouseBox& box) {
  return MouseInBox(box) && MouseButtonDown();
}

void WriteQuestion() {
  Colours(colour::White);
  Console().Write(QuestionLead);
  Colours(colour::LightCyan + pc::BlinkAttribute, colour::Brown);
  Console().Write(HumanWord.substr(0, 1));
  Colours(colour::LightCyan, colour::Brown);
  Console().Write(HumanWord.substr(1));
  Colours(colour::White);
  Console().Write(Between);
  Colours(colour::Yellow + pc::BlinkAttribute, colour::Green);
  Console().Write(ComputerWord.substr(0, 1));
  Colours(colour::Yellow, colour::Green);
  Console().Write(ComputerWord.substr(1));
  Colours(colour::White);
  Console().Write(" ?");
}

// No pause and no flushing: the loop polls as fast as it runs. Both tests run in every pass,
// so a click on one word together with the other word's key ends as the computer.
void ChooseOpponent() {
  Setup.OpponentKind.clear();
  while (Setup.OpponentKind.empty()) {
    if (Clicked(HumanBox) || ReadScanCode() == HScanCode) Setup.OpponentKind = HumanOpponent;
    if (Clicked(ComputerBox) || ReadScanCode() == CScanCode) Setup.OpponentKind = ComputerOpponent;
  }
}

void EnterHumanName() {
  ShowTextCursor();
  Console().TextColor(colour::White);
  Console().GotoXY(1, ChoiceRow);
  Console().WriteLn("Player 2 will be human                      ");
  Console().TextColor(colour::LightMagenta);
  Console().WriteLn();
  FlushKeys();
  Console().Write("Player 2, enter your name (12 symbols restriction) ");
  Console().TextColor(colour::LightCyan);
  Setup.PlayerName[1] = NameFromLine(Console().ReadLn());
}

// The new value sounds for its whole length before anything else happens; it shows at the
// top of the next pass.
void SoundSkillStep() {
  notes::ToneOn(static_cast<uint16_t>(Setup.SkillLevel + SkillToneBaseHz));
  Pause(SkillTonePauseUnits);
  notes::ToneOff();
}

void ChooseSkillLevel() {
  ShowTextCursor();
  Console().TextColor(colour::White);
  Console().GotoXY(1, ChoiceRow);
  Console().WriteLn("Player 2 will be computer                   ");
  Console().TextColor(colour::Yellow);
  Console().WriteLn();
  Console().Write("Choose computer player's skill level, 50..99% ");
  Console().TextColor(colour::LightCyan);
  Console().Write("  ");
  Console().Write(std::string(1, DownArrow));
  Console().Write("     ");
  Console().Write(std::string(1, UpArrow));
  HideTextCursor();
  Setup.SkillLevel = SkillLevelDefault;
  Setup.PlayerName[1] = ComputerName;
  Colours(colour::White);
  WriteAt(SkillHintColumn, HintRow1, SkillHint);
  WriteAt(SkillHintColumn, HintRow2, "             YOU MAY ALSO USE THE ARROW KEYS");
  // A held key or button repeats its step once per pass, that is once per tone; an Enter still
  // held from earlier ends the loop at once.
  for (;;) {
    FlushKeys();
    Console().TextColor(colour::LightGreen);
    WriteAt(SkillValueColumn, SkillRow, std::to_string(Setup.SkillLevel));
    Console().Write("%");
    if (Setup.SkillLevel > SkillLevelMin &&
        (Clicked(DownArrowBox) || ReadScanCode() == DownScanCode)) {
      --Setup.SkillLevel;
      SoundSkillStep();
    }
    if (Setup.SkillLevel < SkillLevelMax && (Clicked(UpArrowBox) || ReadScanCode() == UpScanCode)) {
      ++Setup.SkillLevel;
      SoundSkillStep();
    }
    if (ReadScanCode() == EnterScanCode) return;
  }
}

}  // namespace

SetupClickCells SetupClickTargets() {
  return {{HumanColumn, ChoiceRow},
          {ComputerColumn, ChoiceRow},
          {DownArrowColumn, SkillRow},
          {UpArrowColumn, SkillRow}};
}

std::string NameFromLine(std::string_view line) {
  std::string name(line.substr(0, PlayerNameMaxChars));
  if (name.empty()) return DefaultName;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

void RunPlayerSetup() {
  Console().TextColor(colour::LightRed);
  Console().Write("Player 1, enter your name (12 symbols restriction) ");
  Console().TextColor(colour::LightGreen);
  FlushKeys();
  const std::string line = Console().ReadLn();
  FlushKeys();
  Setup.PlayerName[0] = NameFromLine(line);
  Console().TextColor(colour::White);
  Console().WriteLn();
  WriteQuestion();

  Colours(colour::White);
  WriteAt(HintColumn, HintRow1, ChoiceHint1);
  WriteAt(HintColumn, HintRow2, ChoiceHint2);
  HideTextCursor();
  ShowMouse();

  ChooseOpponent();

  Colours(colour::White);
  WriteAt(HintColumn, HintRow1, std::string(ChoiceHint1.size(), ' '));
  WriteAt(HintColumn, HintRow2, std::string(ChoiceHint2.size(), ' '));
  if (Setup.OpponentKind == HumanOpponent) EnterHumanName();
  if (Setup.OpponentKind == ComputerOpponent) ChooseSkillLevel();
}

}  // namespace game
