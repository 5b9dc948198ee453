// What the player's keys do: what skips the intro in every host (Esc, Enter, Space; see
// host/events/intro_skip.h) ends the animation early, Alt+Enter and F11 switch between a window
// and borderless full screen.
#pragma once

#include <SDL.h>

namespace aaplay {

enum class KeyAction { None, Stop, ToggleFullscreen };

KeyAction ActionOfKey(const SDL_KeyboardEvent& key);

}  // namespace aaplay
