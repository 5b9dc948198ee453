// Plays a parsed script against the machine as machine time passes (script::ScriptPlayer, with
// the machine's time limit on top).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/core/host_core.h"
#include "host/script/script.h"
#include "host/script/script_player.h"

namespace sim {

using script::Never;

// Thrown through the game to stop it: the script ended, the window was closed, or a limit
// passed.
using SimStop = host::HostStop;

class ScriptRunner final : script::ScriptPlayer::Host {
 public:
  using ShotWriter = std::function<void(const std::string& name)>;

  ScriptRunner(script::ScriptLines lines, std::string script_name, int64_t time_limit_us)
      : player_(std::move(lines), 0),
        script_name_(std::move(script_name)),
        time_limit_us_(time_limit_us) {}

  void Attach(host::HostCore* game, ShotWriter shot) {
    core_ = game;
    shot_ = std::move(shot);
  }

  // Runs every step due by `now`; returns the next moment something is due. Throws SimStop.
  int64_t Advance(int64_t now_us);

 private:
  void Act(const script::Step& step) override;
  bool Holds(const script::Step& step) override;
  int64_t NowUs() override { return now_us_; }
  [[noreturn]] void Stop(int code, const char* why);

  script::ScriptPlayer player_;
  std::string script_name_;
  int64_t time_limit_us_;
  host::HostCore* core_ = nullptr;
  ShotWriter shot_;
  int64_t now_us_ = 0;
  bool in_advance_ = false;
};

}  // namespace sim
