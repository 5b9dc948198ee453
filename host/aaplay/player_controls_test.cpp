// The player's keys.
#include "host/aaplay/player_controls.h"

#include <gtest/gtest.h>

namespace aaplay {
namespace {

TEST(PlayerControls, KeysEndOrSwitchFullScreen) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    KeyAction action;
  };
  for (Case c :
       {Case{SDLK_ESCAPE, KMOD_NONE, KeyAction::Stop},
        Case{SDLK_RETURN, KMOD_NONE, KeyAction::Stop},
        Case{SDLK_KP_ENTER, KMOD_NONE, KeyAction::Stop},
        Case{SDLK_SPACE, KMOD_NONE, KeyAction::Stop},
        Case{SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen},
        Case{SDLK_RETURN, KMOD_RALT, KeyAction::ToggleFullscreen},
        Case{SDLK_F11, KMOD_NONE, KeyAction::ToggleFullscreen},
        Case{SDLK_a, KMOD_NONE, KeyAction::None}, Case{SDLK_LALT, KMOD_LALT, KeyAction::None}}) {
    EXPECT_EQ(ActionOfKey(c.key, c.modifiers), c.action) << SDL_GetKeyName(c.key);
  }
}

}  // namespace
}  // namespace aaplay
