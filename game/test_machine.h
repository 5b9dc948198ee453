// The one machine for tests (and benchmarks) of game code: machine time that moves only when
// the game waits, no programs, the game's globals as a freshly loaded program has them, and a
// hook that plays the world outside whenever the game polls.
#pragma once

#include <functional>

#include "game/cycle/game_cycle.h"
#include "pc/clock/manual_clock.h"
#include "pc/machine/machine.h"

namespace game {

class NoPrograms final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

struct TestMachine {
  explicit TestMachine(bool fm_chip = true) : machine(clock, programs, {"/farm/Grunzel", fm_chip}) {
    clock.SetYieldHook([this] {
      if (on_yield) on_yield();
    });
    pc::InstallMachine(&machine);
    ResetGameGlobals();
  }
  ~TestMachine() { pc::InstallMachine(nullptr); }

  pc::ManualClock clock;
  NoPrograms programs;
  pc::Machine machine;
  std::function<void()> on_yield;
};

}  // namespace game
