// The Tracks: fresh ground, the shift that brings each new cell and its mud baths, a pig
// sinking into a bath and its release.
#include "game/race/track.h"

#include "game/platform.h"
#include "game/race/drawing.h"
#include "game/race/race_geometry.h"
#include "game/race/race_state.h"
#include "game/sound/effects.h"

namespace game {

namespace {

constexpr uint32_t PlainKinds = 4;    // codes 1..4
constexpr uint32_t NewCellKinds = 5;  // codes 1..5: a new cell starts a bath one time in five
constexpr uint8_t Black = 0;

// Where the sunk body lies for each mud cell, and the black bar that removes the standing pig.
constexpr int SunkPigY = 399;
constexpr int SunkPigX[3] = {230, 170, 144};  // in the bath's 5, 6, 7
constexpr int StandingPigLeft = 155, StandingPigTop = 323, StandingPigRight = 270,
              StandingPigBottom = 389;

uint8_t FreshPlainCode() {
  return static_cast<uint8_t>(Random().Draw(PlainKinds) + 1);
}

void BlackBar(int left, int top, int right, int bottom) {
  Graph().SetFillStyle(pc::FillPattern::Solid, Black);
  Graph().Bar(left, top, right, bottom);
}

}  // namespace

void RegenerateTrack(int lane) {
  for (int k = 1; k <= TrackLength; ++k) TrackCell(lane, k) = FreshPlainCode();
}

void ShiftTrack(int lane) {
  for (int k = 1; k < TrackLength; ++k) TrackCell(lane, k) = TrackCell(lane, k + 1);
  uint8_t& newest = TrackCell(lane, TrackLength);
  newest = static_cast<uint8_t>(Random().Draw(NewCellKinds) + 1);
  switch (TrackCell(lane, TrackLength - 1)) {
    case MudLeft:
      newest = MudMiddle;
      break;
    case MudMiddle:
      newest = MudRight;
      break;
    case MudRight:
      newest = AfterMud;
      break;
    case AfterMud:
      newest = AfterAfterMud;
      break;
    case AfterAfterMud:
      newest = FreshPlainCode();
      break;
    default:
      break;
  }
}

void LandInMud(int lane) {
  BlackBar(StandingPigLeft, LaneY(StandingPigTop, lane), StandingPigRight,
           LaneY(StandingPigBottom, lane));
  const uint8_t code = TrackCell(lane, 1);
  DrawPigBody(static_cast<int16_t>(SunkPigX[code - MudLeft]),
              static_cast<int16_t>(LaneY(SunkPigY, lane)));
  DrawMudSplash(code);
  Race.StuckCount[lane] = 0;
  if (lane == 1) {
    Race.Lane1Running = 0;
  } else {
    Race.Lane0Stuck = 1;
  }
  PlayMudNoise();
}

void ReleaseLane(int lane) {
  const int other = 1 - lane;
  if (lane == 0) {
    Race.Lane0Stuck = 0;
  } else {
    Race.Lane1Running = 1;
  }
  RegenerateTrack(lane);
  ClearStrip(lane);
  DrawStandingBody(lane);
  // A pig in the air is the jump image, pasted afresh every frame: a standing body drawn at
  // its place would show as a second body under the jumping one.
  if (Race.JumpPhase[other] == 0) DrawStandingBody(other);
}

void ClearStrip(int lane) {
  BlackBar(StripLeft, LaneY(StripTop, lane), StripRight, LaneY(StripBottom, lane));
}

void DrawStandingBody(int lane) {
  DrawPigBody(PigX, static_cast<int16_t>(LaneY(PigY, lane)));
}

}  // namespace game
