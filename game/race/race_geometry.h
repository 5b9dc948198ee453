// Where the race's things stand on the 640x480 screen, for the lower lane (Lane 0); the upper
// lane's y values are LaneOffsetY less.
#pragma once

#include <cstdint>

#include "game/race/colours.h"
#include "game/race/race_state.h"

namespace game {

inline constexpr int PigX = 200;
inline constexpr int PigY = 355;
inline constexpr int JumpImageX = 154;
inline constexpr int JumpImageY = 292;
inline constexpr int16_t JumpStep = 30;
inline constexpr int16_t JumpTop = 90;
inline constexpr int GaugeLeft = 30, GaugeRight = 70, GaugeFootY = 420;
inline constexpr uint8_t GaugeColour[LaneCount] = {colour::LightRed, colour::LightBlue};
// The top of the ground cells; the pigs' legs end above it.
inline constexpr int GroundTopY = 390;
inline constexpr int StripLeft = 100, StripRight = 639, StripTop = 365, StripBottom = 420;
inline constexpr int QuitPromptX = 200, QuitPromptY = 200;
// The quit prompt's picture: its text in one colour on black.
inline constexpr int QuitPromptWidth = 304, QuitPromptHeight = 20;
inline constexpr uint8_t QuitPromptColour = colour::LightBlue;

inline constexpr int LaneY(int y, int lane) {
  return y - LaneOffsetY * lane;
}

}  // namespace game
