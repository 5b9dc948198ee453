// The upper pig's take-off: a human Player 2 jumps on any mouse button; the computer meets
// each mud bath with one draw against its SkillLevel, when the bath's first cell is in cell 2
// at the start of the frame, which is the one frame in which a take-off clears the bath.
#include "game/race/opponent.h"

#include "game/cycle/players.h"
#include "game/input/mouse.h"
#include "game/platform.h"
#include "game/race/race_state.h"

namespace game {

namespace {
constexpr int LookoutCell = 2;
// The draw is uniform over 0..100, so a SkillLevel s clears a bath with chance (s + 1) / 101.
constexpr uint32_t DrawRange = 101;
}  // namespace

bool OpponentWantsJump() {
  bool jump = false;
  if (Setup.OpponentKind == HumanOpponent && MouseButtons() != 0) jump = true;
  if (Setup.OpponentKind == ComputerOpponent && TrackCell(UpperLane, LookoutCell) == MudLeft) {
    const uint32_t r = Random().Draw(DrawRange);
    if (Setup.SkillLevel >= r) jump = true;
  }
  return jump;
}

}  // namespace game
