// What the page takes beyond a keyboard and a mouse: gamepads (the browser's Gamepad API, polled
// by page/pads.js) and a touch screen's text (page/touch.js). Pads reach the game through the
// host core's pad entry points, mapped as on the desktop; a touch keyboard's characters arrive
// as text, its Enter and Backspace as the page's keys. The page also asks here what its touch
// input and its on-screen keys should do, as host/core/game_view.h tells what the game shows
// and waits for.
#pragma once

#include <functional>

#include "host/core/game_view.h"
#include "host/core/host_core.h"
#include "host/core/host_input.h"

namespace webhost {

class TouchAndPads {
 public:
  // The page's calls (grunzel_pad_*, grunzel_text, ...) reach the newest of these while it
  // lives. Their input goes through `input` (to the core, or online to the lockstep); `wake`
  // wakes the game's wait for input.
  TouchAndPads(host::HostCore& core, host::HostInput& input, std::function<void()> wake);
  ~TouchAndPads();
  TouchAndPads(const TouchAndPads&) = delete;
  TouchAndPads& operator=(const TouchAndPads&) = delete;

  // `pad` is the page's own number for one connection of a pad; `button` a host::pads::Button.
  // Returns the player the pad plays for (1, 2), 0 for none.
  int PadConnected(int pad);
  void PadDisconnected(int pad);
  void PadButton(int pad, int button, bool down);
  void Text(const char* utf8);
  // What the game shows and waits for; nothing while the intro plays.
  host::GameView View();
  int MouseButtons();  // tests only

 private:
  host::HostCore& core_;
  host::HostInput& input_;
  std::function<void()> wake_;
};

}  // namespace webhost
