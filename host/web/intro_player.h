// The program runner of the page: the game's one call that runs the outside animation player
// plays the animation in the page instead, with the same FLI decoder, at the file's speed.
// Esc, Enter, Space or a click ends it early (the page's input goes to the player meanwhile, as
// the desktop's goes to the player's window). Any other program cannot be started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/host_input.h"
#include "pc/dos/program_runner.h"

namespace webhost {

class IntroPlayer final : public pc::ProgramRunner, public host::IntroControl {
 public:
  // `between_frames` runs while the player waits; it throws to end the whole game.
  explicit IntroPlayer(std::function<void()> between_frames)
      : between_frames_(std::move(between_frames)) {}

  int Run(const std::string& program, const std::string& argument) override;

  bool Playing() const override { return playing_; }
  void Skip() override { skip_ = true; }
  // Tests only: programs count as run at once, as in the simulated host.
  void SetShowNothing(bool show_nothing) { show_nothing_ = show_nothing; }

 private:
  int Play(const std::string& path);

  std::function<void()> between_frames_;
  std::vector<uint8_t> rgba_;
  bool playing_ = false;
  bool skip_ = false;
  bool show_nothing_ = false;
};

}  // namespace webhost
