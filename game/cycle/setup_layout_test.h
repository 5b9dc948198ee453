// The setup screen's layout as a player sees it, for tests: each piece's place (column and row
// from 1), its text in code page 437 and its attribute (background in the high nibble, blink in
// bit 7). The screen's unit tests and the scripted runs of the whole game check this one table.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/cycle/text_attributes_test.h"

namespace game::setup_layout {

using namespace text_attributes;

struct Piece {
  int column;
  int row;  // 0 where the piece's row moves (the question follows Player 1's line)
  std::string_view text;
  uint8_t attribute;
};

inline constexpr int QuestionRow = 3;  // below a Player 1 line of one row
inline constexpr Piece Question[] = {
    {1, 0, "Will Player 2, be ", White},
    {19, 0, "H", HumanInitial},
    {20, 0, "uman", HumanRest},
    {24, 0, " or ", White},
    {28, 0, "C", ComputerInitial},
    {29, 0, "omputer", ComputerRest},
    {36, 0, " ?", White},
};
inline constexpr Piece ChoiceHints[] = {
    {24, 22, "USE MOUSE ON THE HIGHLITED WORDS", White},
    {24, 24, " OR PRESS CORRESPONDING LETTERS ", White},
};
// The skill row around its value (three characters at SkillValueColumn, light green).
inline constexpr Piece SkillRow[] = {
    {1, 5, "Choose computer player's skill level, 50..99% ", Yellow},
    {47, 5, "  \x19 ", LightCyan},
    {54, 5, " \x18", LightCyan},
};
inline constexpr int SkillValueColumn = 51, SkillRowLength = 55;
inline constexpr uint8_t SkillValueAttribute = LightGreen;
inline constexpr Piece SkillHints[] = {
    {11, 22, "USE MOUSE ON THE LIGHTCYAN ARROWS & PRESS ENTER WHEN READY", White},
    {11, 24, "             YOU MAY ALSO USE THE ARROW KEYS", White},
};

}  // namespace game::setup_layout
