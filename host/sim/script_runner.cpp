#include "host/sim/script_runner.h"

#include "host/sim/sim_host.h"
#include "pc/keyboard/scan_codes.h"

namespace sim {

bool ScriptRunner::WaitingForExit() const {
  return next_ < steps_.size() && steps_[next_].kind == StepKind::WaitExit;
}

void ScriptRunner::Act(const Step& step) {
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
    default:
      break;
  }
}

void ScriptRunner::TimedOut(const Step& step, int64_t now_us) {
  (void)now_us;
  throw SimStop{ExitTimeLimit, script_name_ + ":" + std::to_string(step.line) + ": timed out"};
}

int64_t ScriptRunner::Advance(int64_t now_us) {
  if (now_us >= time_limit_us_) {
    const int line = next_ < steps_.size() ? steps_[next_].line : 0;
    throw SimStop{ExitTimeLimit, script_name_ + ":" + std::to_string(line) + ": time limit passed"};
  }
  if (in_advance_) return Never;  // a shot reads the screen; it never waits
  in_advance_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{in_advance_};
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (step.kind == StepKind::Wait) {
      const int64_t due = step_start_us_ + step.ms * 1000;
      if (now_us < due) return std::min(due, time_limit_us_);
      step_start_us_ = due;
    } else if (script::WaitsForAState(step.kind)) {
      if (!script::ScreenShows(step, game_->Machine().video)) {
        const int64_t deadline = step_start_us_ + step.ms * 1000;
        if (now_us >= deadline) TimedOut(step, now_us);
        return std::min(deadline, time_limit_us_);
      }
      // Like a player, the script reacts a moment after it sees what it waited for, so that
      // what it does next is not taken for typed-ahead input.
      step_start_us_ = now_us + ReactionUs;
    } else {
      if (now_us < step_start_us_) return step_start_us_;
      Act(step);
      step_start_us_ = std::max(step_start_us_, now_us);
    }
    ++next_;
  }
  throw SimStop{0, ""};
}

}  // namespace sim
