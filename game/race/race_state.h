// The state of one race, as global variables shared by the race's operations. All are zero
// when the program starts.
//
// Lanes: 0 is the lower lane (Player 1), 1 the upper lane (Player 2); every screen y of the
// upper lane is the lower lane's minus LaneOffsetY. A Track holds nine cell codes, cell 1 at
// index 0: 1..4 plain ground, 5, 6, 7 the mud bath's left, middle and right cell, 8 and 9 the
// plain cells that follow a bath.
#pragma once

#include <array>
#include <cstdint>

namespace game {

inline constexpr int LaneCount = 2;
inline constexpr uint8_t UpperLane = 1;
inline constexpr int TrackLength = 9;
inline constexpr int LaneOffsetY = 230;

using Track = std::array<uint8_t, TrackLength>;

// Cell codes of a mud bath, and of the plain cells that always follow one.
inline constexpr uint8_t MudLeft = 5, MudMiddle = 6, MudRight = 7, AfterMud = 8, AfterAfterMud = 9;

struct RaceState {
  uint8_t CurrentLane = 0;
  int16_t CellIndex = 0;
  uint8_t DrawColour = 0;
  int16_t FirstFrame = 0;
  int16_t LegPhase = 0;
  std::array<uint8_t, LaneCount> JumpPhase{};
  std::array<int16_t, LaneCount> JumpHeight{};
  std::array<Track, LaneCount> Tracks{};
  std::array<int16_t, LaneCount> StuckCount{};
  std::array<int16_t, LaneCount> StepCount{};
  std::array<uint8_t, LaneCount> DistanceRun{};
  uint8_t Lane0Stuck = 0;
  uint8_t Lane1Running = 0;
  uint8_t RaceOver = 0;
  uint8_t QuitConfirmed = 0;
};

extern RaceState Race;

// Cell k (1..9) of a Lane's Track.
inline uint8_t& TrackCell(int lane, int k) {
  return Race.Tracks[lane][k - 1];
}

}  // namespace game
