// Plays a parsed script against the machine as machine time passes.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/common/game_host.h"
#include "host/script/script.h"
#include "host/script/wait_checks.h"

namespace sim {

using script::ReactionUs;
using script::ScriptKey;
using script::Step;
using script::StepKind;

inline constexpr int64_t Never = std::numeric_limits<int64_t>::max();

// Thrown through the game to stop it: the script ended, the window was closed, or a limit
// passed.
using SimStop = host::HostStop;

class ScriptRunner {
 public:
  using ShotWriter = std::function<void(const std::string& name)>;

  ScriptRunner(std::vector<Step> steps, std::string script_name, int64_t time_limit_us)
      : steps_(std::move(steps)),
        script_name_(std::move(script_name)),
        time_limit_us_(time_limit_us) {}

  void Attach(host::GameHost* game, ShotWriter shot) {
    game_ = game;
    shot_ = std::move(shot);
  }

  // Runs every step due by `now`; returns the next moment something is due. Throws SimStop.
  int64_t Advance(int64_t now_us);
  // The game has ended: a pending wait-exit is satisfied.
  bool WaitingForExit() const;

 private:
  void Act(const Step& step);
  [[noreturn]] void TimedOut(const Step& step, int64_t now_us);

  std::vector<Step> steps_;
  std::string script_name_;
  int64_t time_limit_us_;
  host::GameHost* game_ = nullptr;
  ShotWriter shot_;
  size_t next_ = 0;
  int64_t step_start_us_ = 0;
  bool in_advance_ = false;
};

}  // namespace sim
