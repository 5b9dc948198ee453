// What the player's keys do: Esc, Enter and Space end the animation early, Alt+Enter and F11
// switch between a window and borderless full screen.
#pragma once

#include <SDL.h>

namespace aaplay {

enum class KeyAction { None, Stop, ToggleFullscreen };

KeyAction ActionOfKey(SDL_Keycode key, Uint16 modifiers);

}  // namespace aaplay
