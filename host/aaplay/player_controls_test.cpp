// The player's keys.
#include "host/aaplay/player_controls.h"

#include <gtest/gtest.h>

namespace aaplay {
namespace {

TEST(PlayerControls, KeysEndOrSwitchFullScreen) {
  struct Case {
    SDL_Scancode key;
    Uint16 modifiers;
    KeyAction action;
    Uint32 type = SDL_KEYDOWN;
  };
  for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, KMOD_NONE, KeyAction::Stop},
                        Case{SDL_SCANCODE_RETURN, KMOD_NONE, KeyAction::Stop},
                        Case{SDL_SCANCODE_KP_ENTER, KMOD_NONE, KeyAction::Stop},
                        Case{SDL_SCANCODE_SPACE, KMOD_NONE, KeyAction::Stop},
                        Case{SDL_SCANCODE_SPACE, KMOD_NONE, KeyAction::None, SDL_KEYUP},
                        Case{SDL_SCANCODE_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen},
                        Case{SDL_SCANCODE_RETURN, KMOD_RALT, KeyAction::ToggleFullscreen},
                        Case{SDL_SCANCODE_F11, KMOD_NONE, KeyAction::ToggleFullscreen},
                        Case{SDL_SCANCODE_A, KMOD_NONE, KeyAction::None},
                        Case{SDL_SCANCODE_LALT, KMOD_LALT, KeyAction::None}}) {
    SDL_KeyboardEvent key{};
    key.type = c.type;
    key.keysym.scancode = c.key;
    key.keysym.mod = c.modifiers;
    EXPECT_EQ(ActionOfKey(key), c.action) << SDL_GetScancodeName(c.key);
  }
}

}  // namespace
}  // namespace aaplay
