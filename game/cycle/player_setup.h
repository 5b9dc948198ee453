// The first text screen of every GameCycle: names, opponent, skill level.
#pragma once

#include <string>
#include <string_view>

namespace game {

inline constexpr size_t PlayerNameMaxChars = 12;
// The skill screen's first hint: it stands while the screen waits for Enter.
inline constexpr std::string_view SkillHint =
    "USE MOUSE ON THE LIGHTCYAN ARROWS & PRESS ENTER WHEN READY";

// Names, the opponent and the skill level into Setup; leaves the mouse cursor shown.
void RunPlayerSetup();

// A text cell, column and row from 1.
struct ClickCell {
  int column = 0, row = 0;
};
// Where a click chooses on this screen: the first cell of the words Human and Computer and the
// skill level's down and up arrows; for hosts that point there for a player without a mouse.
struct SetupClickCells {
  ClickCell human, computer, skill_down, skill_up;
};
SetupClickCells SetupClickTargets();

// A typed line as a PlayerName: its first 12 characters, a to z in capitals, "ANONYMOUS" for
// an empty line.
std::string NameFromLine(std::string_view line);

}  // namespace game
