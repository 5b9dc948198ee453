// How the page's keys are handed to the host core: a key's KeyboardEvent.code as its position on
// a US keyboard (a set-1 make code), its KeyboardEvent.key as its cap and the text it types (the
// core takes letter keys by their cap, so Y, N, H and C are where the player sees them on any
// layout, and a key's one character as its text), Ctrl and the locks.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/events/key_event.h"
#include "pc/keyboard/bios_keystrokes.h"

namespace webhost {

host::events::KeyEvent KeyEventOf(std::string_view code, std::string_view key, bool down, bool ctrl,
                                  host::events::Locks locks);
// The KeyboardEvent.code of the key at a set-1 position, for test input; empty when none.
std::string_view CodeOf(pc::KeyPosition key);

}  // namespace webhost
