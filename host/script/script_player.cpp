#include "host/script/script_player.h"

#include <algorithm>

#include "host/script/wait_checks.h"

namespace script {

int64_t ScriptPlayer::Advance(int64_t now_us, Host& host) {
  while (!Ended() && !timed_out_) {
    const Step& step = steps_[next_];
    if (step.kind == StepKind::Wait) {
      const int64_t due = step_start_us_ + step.ms * 1000;
      if (now_us < due) return due;
      step_start_us_ = due;
    } else if (WaitsForAState(step.kind)) {
      if (!host.Holds(step)) {
        const int64_t deadline = step_start_us_ + step.ms * 1000;
        if (now_us >= deadline) {
          timed_out_ = true;
          return Never;
        }
        return deadline;
      }
      step_start_us_ = now_us + ReactionUs;
    } else {
      if (now_us < step_start_us_) return step_start_us_;
      host.Act(step);
      now_us = host.NowUs();
      step_start_us_ = std::max(step_start_us_, now_us);
    }
    ++next_;
  }
  return Never;
}

}  // namespace script
