// How the desktop's keys reach the PC's keyboard: letter keys by the label on the player's
// keyboard (so Y, N, H and C are where the player sees them on any layout), all other keys by
// their position on a US keyboard, as set-1 make codes.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "pc/keyboard/bios_keystrokes.h"

namespace sdlhost {

struct PcKey {
  uint8_t make_code = 0;  // 0: the key has no place on a PC keyboard
  bool grey = false;
  bool types_text = false;  // the desktop's text input brings its character
  pc::KeyPosition Position() const { return {make_code, grey}; }
};

PcKey MapKey(const SDL_Keysym& key);

}  // namespace sdlhost
