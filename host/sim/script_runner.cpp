#include "host/sim/script_runner.h"

#include <algorithm>

#include "host/script/wait_checks.h"
#include "host/sim/sim_host.h"

namespace sim {

using script::StepKind;

bool ScriptRunner::Holds(const script::Step& step) {
  return script::ScreenShows(step, game_->Machine().video);
}

void ScriptRunner::Act(const script::Step& step) {
  switch (step.kind) {
    case StepKind::KeyDown:
      if (step.key.is_break) {
        game_->CtrlBreak();
      } else {
        game_->KeyDown(step.key.Position());
      }
      break;
    case StepKind::KeyUp:
      if (!step.key.is_break) game_->KeyUp(step.key.Position());
      break;
    case StepKind::Keystroke:
      game_->TextCharacter(step.character);
      break;
    case StepKind::MouseMove:
      game_->PointerTo(step.x, step.y);
      break;
    case StepKind::MouseCell:
      game_->PointerToCell(step.x, step.y);
      break;
    case StepKind::Button:
      game_->Button(step.button, step.down);
      break;
    case StepKind::Shot:
      shot_(step.text);
      break;
    case StepKind::CloseWindow:
      throw SimStop{0, ""};
    case StepKind::PadConnect:
      game_->PadConnected(step.pad);
      break;
    case StepKind::PadDisconnect:
      game_->PadDisconnected(step.pad);
      break;
    case StepKind::PadButton:
      game_->PadButton(step.pad, step.pad_button, step.down);
      break;
    default:
      break;
  }
}

void ScriptRunner::Stop(int code, const char* why) {
  const script::Step* step = player_.Current();
  throw SimStop{code, script_name_ + ":" + std::to_string(step ? step->line : 0) + ": " + why};
}

int64_t ScriptRunner::Advance(int64_t now_us) {
  if (now_us >= time_limit_us_) Stop(ExitTimeLimit, "time limit passed");
  if (in_advance_) return Never;  // a shot reads the screen; it never waits
  in_advance_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{in_advance_};
  now_us_ = now_us;
  const int64_t next = player_.Advance(now_us, *this);
  if (player_.TimedOut()) Stop(ExitTimeLimit, "timed out");
  if (player_.Ended()) throw SimStop{0, ""};
  return std::min(next, time_limit_us_);
}

}  // namespace sim
