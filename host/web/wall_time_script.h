// Tests only: a script of grunzel-sim's language played at wall time through the page's own
// events. The script's timing is script::ScriptPlayer's, as in every host: the page's test driver
// asks here, again and again, what is due, and only dispatches the events of the steps this
// hands it (page/test_driver.js, Module.grunzelTestAct).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/script/script_player.h"

namespace webhost {

class WallTimeScript final : script::ScriptPlayer::Host {
 public:
  // `games_ended`: how many games had ended when the script began (a wait-exit waits for one
  // more).
  WallTimeScript(std::vector<script::Step> steps, int games_ended);

  // Acts out every step that is due; returns how many milliseconds may pass before the next
  // call, or a negative number once the script has ended or a wait timed out (the game is then
  // stopped).
  double Advance();
  // {} after the last step, {"timedOut": "line N", "code": EXIT} after a wait that timed out.
  std::string ResultJson() const;
  // The step the script is at, as JSON; null once it has ended.
  std::string CurrentStepJson() const;

 private:
  void Act(const script::Step& step) override;
  bool Holds(const script::Step& step) override;
  int64_t NowUs() override;

  script::ScriptPlayer player_;
  int games_ended_;
};

}  // namespace webhost
