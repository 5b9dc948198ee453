/*
 * Plays steps against the host's clock. Advance takes the current step from Playing, waits for it
 * or has the host act it out, and Done moves on, with Refill fetching the next line's steps when
 * the present ones are used up. All timing hangs on step_start_us_, the moment from which the
 * current step counts.
 */
#include "host/script/script_player.h"

#include <algorithm>

#include "host/script/wait_checks.h"

namespace script {

namespace {

// `ms` after `start_us`, or Never where that is past the clock's range.
int64_t After(int64_t start_us, int64_t ms) {
  int64_t us = 0, at = 0;
  if (__builtin_mul_overflow(ms, MicrosecondsPerMs, &us) ||
      __builtin_add_overflow(start_us, us, &at)) {
    return Never;
  }
  return at;
}
}  // namespace

const Step* ScriptPlayer::Current() const {
  if (Ended()) return nullptr;
  if (typing_next_ < typing_.size()) return &typing_[typing_next_];
  return &steps_[next_];
}

const Step* ScriptPlayer::Playing() {
  const Step& step = steps_[next_];
  if (step.kind != StepKind::Type) return &step;
  // A loop, because a character may yield no steps at all; typing then goes on with the next one.
  while (typing_next_ >= typing_.size()) {
    if (typed_up_to_ >= step.text.size()) return nullptr;
    typing_ = TypedSteps(step, typed_up_to_);
    typing_next_ = 0;
  }
  return &typing_[typing_next_];
}

void ScriptPlayer::Refill() {
  // If the lines give nothing more, steps_ stays empty, which is what Ended() sees.
  if (next_ < steps_.size()) return;
  steps_.clear();
  next_ = 0;
  lines_.Next(steps_);
}

void ScriptPlayer::Done() {
  if (steps_[next_].kind == StepKind::Type) {
    ++typing_next_;
  } else {
    ++next_;
    Refill();
  }
}

int64_t ScriptPlayer::Advance(int64_t now_us, Host& host, bool one_action) {
  while (!Ended() && !timed_out_) {
    const Step* playing = Playing();
    if (!playing) {  // the text is typed
      typing_.clear();
      typing_next_ = typed_up_to_ = 0;
      ++next_;
      Refill();
      continue;
    }
    const Step& step = *playing;
    if (step.kind == StepKind::Wait) {
      int64_t due = After(step_start_us_, step.ms);
      if (due != Never) due += step.extra_us;
      if (now_us < due) return due;
      // Counts from the due time, not from now, so late calls do not add up: after two 10 ms waits
      // the second ends at 20 ms even if the first was noticed at 13.
      step_start_us_ = due;
    } else if (WaitsForAState(step.kind)) {
      if (!host.Holds(step)) {
        const int64_t deadline = After(step_start_us_, step.ms);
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
      if (one_action) {
        Done();
        return step_start_us_;
      }
    }
    Done();
  }
  return Never;
}

}  // namespace script
