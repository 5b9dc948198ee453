// The instruction screen: the aim of the game and the controls, with the players' names and a
// computer Player 2's SkillLevel filled in, then the wait for a key pressed after it is shown.
#include "game/cycle/instructions.h"

#include <string>
#include <string_view>

#include "game/cycle/players.h"
#include "game/cycle/text_colours.h"
#include "game/input/keyboard.h"
#include "game/input/mouse.h"
#include "game/platform.h"

namespace game {

namespace {

constexpr int ClosingRow = 17;
constexpr int StartPromptColumn = 29;
constexpr int StartPromptRow = 24;

void Write(uint8_t foreground, std::string_view text) {
  Console().TextColor(foreground);
  Console().Write(text);
}

void EndLines(int count) {
  for (int i = 0; i < count; ++i) Console().WriteLn();
}

void WritePlayer2Line() {
  if (Setup.OpponentKind == ComputerOpponent) {
    Console().Write("Player 2 ");
    Write(colour::White, "is ");
    Console().Write("COMPUTER. Skill level (probability of jumping over mudbath) is ");
    Console().Write(std::to_string(Setup.SkillLevel));
    Console().WriteLn("%");
    return;
  }
  Write(colour::LightCyan, Setup.PlayerName[1]);
  Console().Write(" (Player 2), ");
  Write(colour::White, "you will direct the upper pig with any of ");
  Write(colour::LightCyan, "MOUSE BUTTONS");
  Console().TextColor(colour::White);
}

}  // namespace

void ShowInstructions() {
  Console().ClrScr();
  HideMouse();
  Console().TextBackground(colour::Black);
  Write(colour::LightGreen, "                                  INSTRUCTION");
  EndLines(2);
  Write(colour::White, "The primary objective of every player is to lead his");
  Write(colour::LightMagenta, " PIG ");
  Write(colour::White, "to the finish first.");
  EndLines(2);
  Console().Write("                     You know that pigs love mud very much.");
  EndLines(2);
  Console().Write("So you must avoid");
  Write(colour::Yellow, " MUDBATHES ");
  Write(colour::White, "by jumping over them, else they'll ");
  Write(colour::Yellow, "DELAY");
  Write(colour::White, " you.");
  EndLines(3);
  Write(colour::LightRed, Setup.PlayerName[0]);
  Console().Write(" (Player 1), ");
  Write(colour::White, "you will direct the downer pig with ");
  Write(colour::LightRed, "SPACE");
  Write(colour::White, " key");
  EndLines(1);
  Console().TextColor(colour::LightCyan);
  EndLines(1);
  WritePlayer2Line();
  Console().GotoXY(1, ClosingRow);
  Console().WriteLn("    Don't pay attention to some mashine errors occuring in the programme --");
  Console().WriteLn("                           they're just uncorrectable");
  Console().GotoXY(StartPromptColumn, StartPromptRow);
  Console().WriteLn(StartPrompt);
  HideTextCursor();
  FlushKeys();
  WaitKey();
}

}  // namespace game
