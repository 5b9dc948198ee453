// Keys of the player.
#include "host/aaplay/player_controls.h"

namespace aaplay {

KeyAction ActionOfKey(SDL_Keycode key, Uint16 modifiers) {
  bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT))) return KeyAction::ToggleFullscreen;
  if (enter || key == SDLK_ESCAPE || key == SDLK_SPACE) return KeyAction::Stop;
  return KeyAction::None;
}

}  // namespace aaplay
