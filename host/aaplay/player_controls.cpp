// Keys of the player.
#include "host/aaplay/player_controls.h"

#include "host/events/intro_skip.h"
#include "host/sdl_renderer/key_map.h"

namespace aaplay {

KeyAction ActionOfKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat) return KeyAction::None;
  if (sdlhost::TogglesFullscreen(key.keysym)) return KeyAction::ToggleFullscreen;
  if (host::events::KeySkipsIntro(sdlhost::KeyEventOf(key))) return KeyAction::Stop;
  return KeyAction::None;
}

}  // namespace aaplay
