// How the desktop's keys are handed to the host core, in the game's window and the intro
// player's alike: each key's position on a US keyboard as a set-1 make code, its cap's character
// (the core takes letter keys by it, so Y, N, H and C are where the player sees them on any
// layout), whether SDL's text input brings its character after it, the modifiers and the locks.
// Also the keys that belong to a window rather than to the game.
#pragma once

#include <SDL.h>

#include "host/events/key_event.h"

namespace sdlhost {

host::events::KeyEvent KeyEventOf(const SDL_KeyboardEvent& key);
// Alt+Enter and F11 switch between a window and borderless full screen.
bool TogglesFullscreen(const SDL_Keysym& key);

}  // namespace sdlhost
