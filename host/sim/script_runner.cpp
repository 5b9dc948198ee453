#include "host/sim/script_runner.h"

#include <algorithm>

#include "host/core/script_actions.h"
#include "host/script/wait_checks.h"
#include "host/sim/sim_host.h"
#include "host/sim/stop_signals.h"

namespace sim {

using script::StepKind;

bool ScriptRunner::Holds(const script::Step& step) {
  return script::ScreenShows(step, core_->Machine().video);
}

void ScriptRunner::Act(const script::Step& step) {
  if (host::ActOnGame(step, *core_)) return;
  if (step.kind == StepKind::Shot) shot_(step.text);
  if (step.kind == StepKind::CloseWindow) throw SimStop{0, ""};
}

void ScriptRunner::Stop(int code, const char* why) {
  const script::Step* step = player_.Current();
  throw SimStop{code, script_name_ + ":" + std::to_string(step ? step->line : 0) + ": " + why};
}

int64_t ScriptRunner::Advance(int64_t now_us) {
  if (const int signal_number = StopSignals::Received()) {
    throw SimStop{exit_codes::SignalBase + signal_number,
                  "stopped by signal " + std::to_string(signal_number)};
  }
  if (now_us >= time_limit_us_) Stop(exit_codes::TimedOut, "time limit passed");
  if (in_advance_) return Never;  // a shot reads the screen; it never waits
  in_advance_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{in_advance_};
  now_us_ = now_us;
  const int64_t next = player_.Advance(now_us, *this);
  if (player_.TimedOut()) Stop(exit_codes::TimedOut, "timed out");
  if (player_.Ended()) throw SimStop{0, ""};
  return std::min(next, time_limit_us_);
}

}  // namespace sim
