#include "host/sdl/key_map.h"

#include <gtest/gtest.h>

#include "pc/keyboard/scan_codes.h"

namespace sdlhost {
namespace {

PcKey Map(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.scancode = scancode;
  keysym.sym = sym;
  keysym.mod = mod;
  return MapKey(keysym);
}

TEST(KeyMap, LettersByTheirLabelOtherKeysByPosition) {
  // A German keyboard: the key labelled Z sits where a US keyboard has Y.
  EXPECT_EQ(Map(SDL_SCANCODE_Y, SDLK_z).make_code, pc::scan::Z);
  EXPECT_TRUE(Map(SDL_SCANCODE_Y, SDLK_z).types_text);
  // Its o-umlaut key is the semicolon's position; the character comes as text.
  const PcKey umlaut = Map(SDL_SCANCODE_SEMICOLON, 0xF6);
  EXPECT_EQ(umlaut.make_code, pc::scan::Semicolon);
  EXPECT_FALSE(umlaut.grey);
  const PcKey up = Map(SDL_SCANCODE_UP, SDLK_UP);
  EXPECT_EQ(up.Position(), (pc::KeyPosition{pc::scan::Up, true}));
  EXPECT_FALSE(up.types_text);
  EXPECT_EQ(Map(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER).Position(),
            (pc::KeyPosition{pc::scan::Enter, true}));
  EXPECT_FALSE(Map(SDL_SCANCODE_RETURN, SDLK_RETURN).types_text) << "the table types Enter";
  EXPECT_EQ(Map(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION).make_code, 0) << "no PC key";
}

TEST(KeyMap, TheKeypadTypesDigitsOnlyWithNumLock) {
  EXPECT_TRUE(Map(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM).types_text);
  EXPECT_FALSE(Map(SDL_SCANCODE_KP_8, SDLK_KP_8).types_text);
  EXPECT_EQ(Map(SDL_SCANCODE_KP_8, SDLK_KP_8).Position(),
            (pc::KeyPosition{pc::scan::Keypad8, false}));
}

}  // namespace
}  // namespace sdlhost
