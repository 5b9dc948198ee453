// The window's title, which says for a while what became of a screenshot (Ctrl+F5), and the
// screenshot itself: the screen as the player sees it, into the player's pictures folder.
#pragma once

#include <cstdint>
#include <string>

#include "host/core/host_core.h"
#include "host/sdl/screen_window.h"

namespace sdlhost {

inline constexpr char GameTitle[] = "Grunzel";

class WindowTitle {
 public:
  explicit WindowTitle(ScreenWindow& window) : window_(window) {}
  // "Grunzel - MESSAGE" for a few seconds.
  void Show(const std::string& message);
  // At every pass of the event loop: the plain title again once the message's time is up.
  void Restore(uint32_t now_ms);

 private:
  ScreenWindow& window_;
  uint32_t until_ms_ = 0;  // when a message in the title gives way, 0 for none
};

// Saves the screen as the player sees it and says where (on standard output, and in the title
// where nobody sees what the program prints), or why not.
void TakeScreenshot(host::HostCore& core, WindowTitle& title);

}  // namespace sdlhost
