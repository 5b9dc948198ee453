#include "host/sdl_renderer/key_map.h"

#include <gtest/gtest.h>

#include "pc/keyboard/scan_codes.h"

namespace sdlhost {
namespace {

host::events::KeyEvent Map(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                           bool down = true) {
  SDL_KeyboardEvent key{};
  key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  key.keysym.scancode = scancode;
  key.keysym.sym = sym;
  key.keysym.mod = mod;
  return KeyEventOf(key);
}

TEST(KeyMap, PositionsCapsAndTextAsSdlGivesThem) {
  // A German keyboard: the key labelled Z sits where a US keyboard has Y; the core takes the
  // letter by its cap.
  const host::events::KeyEvent z = Map(SDL_SCANCODE_Y, SDLK_z);
  EXPECT_EQ(z.label, "z");
  EXPECT_TRUE(z.text_follows);
  // Its o-umlaut key is the semicolon's position; the character comes as text.
  const host::events::KeyEvent umlaut = Map(SDL_SCANCODE_SEMICOLON, 0xF6);
  EXPECT_EQ(umlaut.position, (pc::KeyPosition{pc::scan::Semicolon, false}));
  const host::events::KeyEvent up = Map(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, false);
  EXPECT_EQ(up.position, (pc::KeyPosition{pc::scan::Up, true}));
  EXPECT_FALSE(up.down);
  EXPECT_FALSE(up.text_follows);
  EXPECT_TRUE(up.label.empty());
  EXPECT_EQ(Map(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER).position,
            (pc::KeyPosition{pc::scan::Enter, true}));
  EXPECT_FALSE(Map(SDL_SCANCODE_RETURN, SDLK_RETURN).text_follows) << "the table types Enter";
  EXPECT_EQ(Map(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION).position.make_code, 0) << "no PC key";
}

TEST(KeyMap, ModifiersLocksAndPause) {
  const host::events::KeyEvent pause = Map(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL | KMOD_CAPS);
  EXPECT_TRUE(pause.pause_key);
  EXPECT_TRUE(pause.modifiers.ctrl);
  EXPECT_FALSE(pause.modifiers.alt);
  EXPECT_TRUE(pause.locks.known);
  EXPECT_TRUE(pause.locks.caps_lock);
  EXPECT_FALSE(pause.locks.num_lock);
}

TEST(KeyMap, TheKeypadTypesDigitsOnlyWithNumLock) {
  EXPECT_TRUE(Map(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM).text_follows);
  EXPECT_FALSE(Map(SDL_SCANCODE_KP_8, SDLK_KP_8).text_follows);
  EXPECT_EQ(Map(SDL_SCANCODE_KP_8, SDLK_KP_8).position,
            (pc::KeyPosition{pc::scan::Keypad8, false}));
}

TEST(KeyMap, AltEnterAndF11SwitchFullScreen) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 mod;
    bool toggles;
  };
  for (const Case& c :
       {Case{SDL_SCANCODE_RETURN, KMOD_LALT, true}, Case{SDL_SCANCODE_KP_ENTER, KMOD_RALT, true},
        Case{SDL_SCANCODE_F11, KMOD_NONE, true}, Case{SDL_SCANCODE_RETURN, KMOD_NONE, false},
        Case{SDL_SCANCODE_LALT, KMOD_LALT, false}}) {
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.mod = c.mod;
    EXPECT_EQ(TogglesFullscreen(key), c.toggles) << SDL_GetScancodeName(c.scancode);
  }
}

}  // namespace
}  // namespace sdlhost
