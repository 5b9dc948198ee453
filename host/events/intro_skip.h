// What ends the intro early, the same in every host and in the intro player: Esc, either Enter
// or Space pressed, a mouse button or any pad button pressed. (The window's own keys, such as
// Alt+Enter, are the host's and are looked at before.)
#pragma once

#include "host/events/key_event.h"
#include "pc/keyboard/scan_codes.h"

namespace host::events {

inline bool KeySkipsIntro(const KeyEvent& key) {
  const uint8_t code = key.position.make_code;
  return key.down && !key.repeat &&
         (code == pc::scan::Esc || code == pc::scan::Enter || code == pc::scan::Space);
}

inline bool ButtonSkipsIntro(bool down) {
  return down;
}

}  // namespace host::events
