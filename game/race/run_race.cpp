// The race frame loop: both pigs' jump steps, the lane steps that scroll the Tracks, sink and
// release the pigs and count their distance, the win tests and the quit prompt.
#include "game/race/run_race.h"

#include <cmath>

#include "game/cycle/players.h"
#include "game/input/keyboard.h"
#include "game/platform.h"
#include "game/race/drawing.h"
#include "game/race/opponent.h"
#include "game/race/race_geometry.h"
#include "game/race/race_images.h"
#include "game/race/race_state.h"
#include "game/race/track.h"
#include "game/sound/effects.h"
#include "pc/dos/program_exit.h"

namespace game {

namespace {

constexpr int16_t StuckRelease = 23;  // StuckCount at which a sunk pig runs again
constexpr uint16_t RunningStepPause = 40;
constexpr uint16_t StuckStepPause = 120;
constexpr uint16_t BothStuckPause = 1000;
constexpr uint8_t WinningDistance = 100;
// DistanceRun per step: 727 steps make 100.
constexpr double DistancePerStep = 0.136986301369863;
constexpr int HundredthsPerSecond = 100;
constexpr int QuitExitCode = 0;

bool WantsTakeOff(int lane) {
  return lane == 0 ? ReadScanCode() == SpaceScanCode : OpponentWantsJump();
}

void JumpSteps(int lane) {
  const auto pig_y = static_cast<int16_t>(LaneY(PigY, lane));
  const int image_y = LaneY(JumpImageY, lane);
  const auto leg_phase = static_cast<int8_t>(Race.LegPhase & 0xFF);
  uint8_t& phase = Race.JumpPhase[lane];
  int16_t& height = Race.JumpHeight[lane];
  if (phase == 0 && WantsTakeOff(lane)) {
    phase = 1;
    PlayJumpChirp();
  }
  if (phase == 0) DrawRunningPig(PigX, pig_y, leg_phase, false);
  if (phase == 1) {
    Graph().PutImage(JumpImageX, image_y - height, JumpImage.buffer, pc::PutMode::Copy);
    height = static_cast<int16_t>(height + JumpStep);
    if (height == JumpTop) phase = 2;
  }
  if (phase == 2) {
    height = static_cast<int16_t>(height - JumpStep);
    Graph().PutImage(JumpImageX, image_y - height, JumpImage.buffer, pc::PutMode::Copy);
    if (height == 0) {
      phase = 0;
      DrawRunningPig(PigX, pig_y, leg_phase, true);
    }
  }
}

void ReleaseBothStuck() {
  Pause(BothStuckPause);
  Race.StuckCount = {StuckRelease, StuckRelease};
  Race.Lane0Stuck = 0;
  Race.Lane1Running = 1;
  RegenerateTrack(0);
  RegenerateTrack(1);
  ClearStrip(0);
  ClearStrip(1);
  DrawStandingBody(0);
  DrawStandingBody(1);
}

void DrawGaugeMark(int lane) {
  const int y = LaneY(GaugeFootY, lane) - Race.DistanceRun[lane];
  Graph().SetColor(GaugeColour[lane]);
  Graph().Line(GaugeLeft, y, GaugeRight, y);
  Graph().SetColor(Race.DrawColour);
}

void CountStuck(int lane) {
  if (PigRuns(lane)) return;
  if (++Race.StuckCount[lane] == StuckRelease) ReleaseLane(lane);
}

void LaneStep() {
  const int lane = Race.CurrentLane;
  ++Race.StepCount[lane];
  for (int l = 0; l < LaneCount; ++l) {
    Race.DistanceRun[l] = static_cast<uint8_t>(std::lround(Race.StepCount[l] * DistancePerStep));
  }
  DrawGaugeMark(lane);
  DrawTrackCells();
  ShiftTrack(lane);
  const uint8_t under = TrackCell(lane, 1);
  if (under >= MudLeft && under <= MudRight && Race.JumpPhase[lane] == 0) LandInMud(lane);
  CountStuck(0);
  CountStuck(1);
  Pause(PigRuns(0) && PigRuns(1) ? RunningStepPause : StuckStepPause);
  if (Race.DistanceRun[0] == WinningDistance && Race.DistanceRun[1] < WinningDistance) {
    RaceResultScreen(0);
  }
  if (Race.DistanceRun[1] == WinningDistance && Race.DistanceRun[0] < WinningDistance) {
    RaceResultScreen(1);
  }
}

void QuitPrompt() {
  Graph().PutImage(QuitPromptX, QuitPromptY, QuitPromptImage.buffer, pc::PutMode::Copy);
  uint8_t code;
  do {
    code = ReadScanCode();
    if (code == YScanCode) Race.QuitConfirmed = 1;
  } while (code != YScanCode && code != NScanCode);
  if (Race.QuitConfirmed == 0) {
    Graph().PutImage(QuitPromptX, QuitPromptY, QuitPromptImage.buffer, pc::PutMode::Xor);
  }
}

void Frame() {
  if (Race.Lane0Stuck == 0) JumpSteps(0);
  if (Race.Lane1Running == 1) JumpSteps(1);
  Race.LegPhase = static_cast<int16_t>(-Race.LegPhase);
  if (Race.FirstFrame == 1) Race.FirstFrame = 0;
  FlushKeys();
  if (Race.Lane0Stuck == 1 && Race.Lane1Running == 0) ReleaseBothStuck();
  const uint8_t first = Race.Lane0Stuck, last = Race.Lane1Running;
  for (int lane = first; lane <= last; ++lane) {
    Race.CurrentLane = static_cast<uint8_t>(lane);
    LaneStep();
  }
}

}  // namespace

bool PigRuns(int lane) {
  return lane == 0 ? Race.Lane0Stuck == 0 : Race.Lane1Running == 1;
}

PigPicture PigShown(int lane) {
  const int16_t height = Race.JumpHeight[lane];
  switch (Race.JumpPhase[lane]) {
    case 1:
      // A take-off sounds its chirp before it pastes the image, then raises the height.
      if (height == 0) return {};
      return {true, height - JumpStep};
    case 2:
      return {true, height};  // lowered, then pasted
    default:
      return {};
  }
}

void Randomize() {
  const int64_t hundredths = Machine().clock.WallTimeUs() / (1'000'000 / HundredthsPerSecond);
  Random().Seed(static_cast<uint64_t>(hundredths));
}

bool RunRaceFrame() {
  Frame();
  if (Race.RaceOver) return true;
  if (ReadScanCode() == EscScanCode) QuitPrompt();
  if (Race.QuitConfirmed == 1) {
    Graph().CloseGraph();
    pc::Terminate(QuitExitCode);
  }
  return false;
}

void RunRace() {
  while (!RunRaceFrame()) {
  }
}

}  // namespace game
