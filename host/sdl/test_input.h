// For tests only: input for the real host from a script in grunzel-sim's language, named by the
// environment variable GRUNZEL_TEST_INPUT. Under SDL's dummy video driver the window has no
// keyboard or mouse, so the script's keys, text and mouse actions are pushed as SDL events on
// the window thread, at wall time, and reach the game through the host's ordinary input path.
// `wait-text`, `wait-graphics` and `wait-textmode` look at the screen; `shot NAME` writes
// NAME.png (and .txt or .pix) into the folder the host started in; `close-window` closes the
// window. `pad N ...` attaches, detaches and presses virtual joysticks of SDL, which reach the
// host through SDL's game controller events as real pads do. When a wait times out the host ends
// with exit code 124 (host::exit_codes::TimedOut); when the script ends the game runs on.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host_core.h"
#include "host/script/script.h"
#include "host/script/script_player.h"
#include "host/sdl/screen_window.h"

namespace sdlhost {

inline constexpr const char* TestInputVariable = "GRUNZEL_TEST_INPUT";

class TestInput final : script::ScriptPlayer::Host {
 public:
  // The script named by GRUNZEL_TEST_INPUT, or nullptr when the variable is not set. A script
  // that cannot be read or parsed leaves the reason in `error` (and returns nullptr).
  ~TestInput();
  static std::unique_ptr<TestInput> FromEnvironment(host::HostCore& core, ScreenWindow& window,
                                                    std::string& error);

  // On the window thread, at every pass of the event loop: pushes every event that is due.
  void Pump();
  // How soon Pump has something to do: at once, in a few milliseconds while it waits for the
  // screen, or when the current step is due.
  uint32_t MsUntilDue(uint32_t now_ms) const;
  bool TimedOut() const { return player_.TimedOut(); }

 private:
  TestInput(script::ScriptLines lines, std::string name, host::HostCore& core,
            ScreenWindow& window);
  void Act(const script::Step& step) override;
  bool Holds(const script::Step& step) override;
  int64_t NowUs() override;
  void PushKey(const script::ScriptKey& key, bool down, bool shift);
  void PushText(uint8_t cp437_character);
  void PushPointer();
  void PadAct(const script::Step& step);

  // A script's pad: a virtual joystick of SDL, with a mapping (a game controller) or without.
  struct VirtualPad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
  };
  std::array<VirtualPad, script::MaxScriptPads> pads_{};

  script::ScriptPlayer player_;
  std::string name_;
  host::HostCore& core_;
  ScreenWindow& window_;
  std::string shot_folder_;  // the folder the host started in (the game changes folders)
  int64_t next_due_us_ = 0;
  bool shift_held_ = false;
  bool ctrl_held_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;  // driver pixels
  int window_x_ = 0, window_y_ = 0;
};

}  // namespace sdlhost
