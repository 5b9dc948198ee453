// The race's pictures: track cells, the pig, the race screen and the race-over screen.
#pragma once

#include <cstdint>

namespace game {

// Track cells (CurrentLane, CellIndex and DrawColour of the RaceState).
void DrawTrackCells();
void DrawMudPatch(bool close_right);
void DrawMudSplash(uint8_t code);

// The pig, origin at the centre of its trunk.
void DrawPigBody(int16_t x, int16_t y);
// The leg phases: spread (FrontLegsForward and RearLegsBack) and gathered (FrontLegsBack and
// RearLegsForward).
inline constexpr int8_t LegsSpread = -1;
inline constexpr int8_t LegsGathered = 1;
void DrawRunningPig(int16_t x, int16_t y, int8_t leg_phase, bool with_body);

// The race screen, its images (race_images.h) and the race-start values.
void SetUpRaceScreen();

// The winner's screen: 0 for Player 1, 1 for Player 2.
void RaceResultScreen(int winner);
void FinishRace();

}  // namespace game
