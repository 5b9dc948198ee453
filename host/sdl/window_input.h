// The window's input on its way to the game: SDL's keys, text, mouse and focus events handed to
// the host core's rules (host/core/host_input.h) as every host hands them, the window's own keys
// taken out before; and the desktop's pointer shown or hidden over the picture by the core's
// rule (host/core/desktop_pointer.h).
#pragma once

#include <SDL.h>

#include <functional>

#include "host/core/desktop_pointer.h"
#include "host/core/host_core.h"
#include "host/core/host_input.h"
#include "host/sdl/screen_window.h"

namespace sdlhost {

class WindowInput {
 public:
  // `window_key` looks at each key first and says whether it belongs to the window; `intro` says
  // while the intro plays.
  WindowInput(host::HostCore& core, host::IntroControl& intro, ScreenWindow& window,
              std::function<bool(const SDL_KeyboardEvent&)> window_key)
      : input_(core, &intro), core_(core), window_(window), window_key_(std::move(window_key)) {}

  // A key, text, mouse or focus event; true when it was input for the game, whose wait for
  // input then ends.
  bool Handle(const SDL_Event& e);
  // After each picture shown, with whether it shows the game's own mouse pointer.
  void PictureShown(bool game_pointer_shown);
  bool DesktopPointerHidden() const { return desktop_pointer_.Hidden(); }
  // The rules every input of the window goes through (the pads' too).
  host::HostInput& Input() { return input_; }

 private:
  void Mouse(int window_x, int window_y);
  void UpdateDesktopPointer();
  // The character of the key just pressed, when SDL's next event brings it, with the key.
  void TakeFollowingText();

  host::HostInput input_;
  host::HostCore& core_;
  ScreenWindow& window_;
  std::function<bool(const SDL_KeyboardEvent&)> window_key_;
  host::DesktopPointer desktop_pointer_;
  bool game_pointer_shown_ = false;
  bool pointer_in_window_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;  // the desktop pointer's last place in the window
};

}  // namespace sdlhost
