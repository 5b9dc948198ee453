// One key as every host hands it to the host core: where it sits, what its cap says, what it
// types, the modifiers held and the locks. The host only translates its system's event into this
// shape; what the key does (Ctrl+Break, a letter by its label, the text it types, skipping the
// intro) is decided once, in host/core/host_input.h and below.
#pragma once

#include <string>

#include "pc/keyboard/bios_keystrokes.h"

namespace host::events {

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The lock keys' state as the host's system keeps it (with their lights); `known` is false where
// the host cannot tell, and the machine's own state then stays.
struct Locks {
  bool known = false;
  bool caps_lock = false;
  bool num_lock = false;
};

struct KeyEvent {
  bool down = true;
  bool repeat = false;  // the system's auto-repeat of a held key
  // The key's place on a US PC keyboard (set-1 make code; 0 when the key has none).
  pc::KeyPosition position;
  // What the cap says on the player's layout when that is one character ("y" on a US keyboard's
  // Y, "z" on a German one's); empty for other keys.
  std::string label;
  // The character the key types (UTF-8), where the host knows it with the key (a page);
  // otherwise empty.
  std::string text;
  // The host's text input brings the key's character separately, after the key (a desktop).
  bool text_follows = false;
  // The Pause/Break key, which has no set-1 make code of its own.
  bool pause_key = false;
  Modifiers modifiers;
  Locks locks;
};

}  // namespace host::events
