// The window's intro is the intro player, a program of its own with its own window, which ends
// itself at a key, a click or a pad's button (host/events/intro_skip.h). The window reads the
// pads in the background all the same: while the player runs, what the pads do is the intro's,
// not the game's (host::HostInput drops it), as in the page.
#pragma once

#include <atomic>
#include <string>

#include "host/core/host_input.h"
#include "pc/dos/program_runner.h"

namespace sdlhost {

class IntroWatch final : public pc::ProgramRunner, public host::IntroControl {
 public:
  explicit IntroWatch(pc::ProgramRunner& programs) : programs_(programs) {}

  // On the game's thread.
  int Run(const std::string& program, const std::string& argument) override;
  // From the window's thread.
  bool Playing() const override { return running_; }
  // The player skips itself.
  void Skip() override {}

 private:
  pc::ProgramRunner& programs_;
  std::atomic<bool> running_ = false;
};

}  // namespace sdlhost
