#include "host/sdl/window_input.h"

#include <gtest/gtest.h>

#include "pc/clock/manual_clock.h"
#include "pc/keyboard/scan_codes.h"

namespace sdlhost {
namespace {

class NoPrograms final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

struct WindowInputTest : ::testing::Test {
  pc::ManualClock clock;
  NoPrograms programs;
  host::HostCore core{clock, programs, "/farm"};
  struct NoIntro final : host::IntroControl {
    bool Playing() const override { return false; }
    void Skip() override {}
  } intro;
  ScreenWindow window;  // never opened: keys and focus do not need it
  int window_keys = 0;
  WindowInput input{core, intro, window, [this](const SDL_KeyboardEvent& k) {
                      const bool f5 = k.keysym.scancode == SDL_SCANCODE_F5;
                      window_keys += f5;
                      return f5;
                    }};

  bool Key(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return input.Handle(e);
  }
};

// The window's keys take the host core's rules: Ctrl with Pause is the break, a key of the
// window's own is not the game's, and a lost focus lets go of what is held.
TEST_F(WindowInputTest, KeysGoThroughTheCoresRules) {
  EXPECT_TRUE(Key(SDL_SCANCODE_F5, true, KMOD_LCTRL));
  EXPECT_EQ(window_keys, 1);
  bool news = true;
  core.Machine().keyboard.ReadPort60(&news);
  EXPECT_FALSE(news) << "the window's key reached the game";

  Key(SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(core.Machine().keyboard.ReadPort60(), pc::scan::Space);
  // The game looks again and pauses: the press was seen, and its release comes through at once.
  for (int round = 0; round < 2; ++round) {
    core.Machine().keyboard.ProgramWaits(pc::GameWait::Delay);
    core.Machine().keyboard.ReadPort60();
  }
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(input.Handle(focus));
  EXPECT_EQ(core.Machine().keyboard.ReadPort60(), pc::scan::Space | 0x80)
      << "Space stayed held after the focus went";

  Key(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
  Key(SDL_SCANCODE_PAUSE, true, KMOD_LCTRL);
  EXPECT_TRUE(core.Machine().keyboard.TakeBreak());
}

// A key's character, which SDL brings as the event after the key's, reaches the key buffer with
// the key, before the game could see the key alone and clear the buffer.
TEST_F(WindowInputTest, AKeysCharacterComesWithTheKey) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.text[0] = 'h';
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  SDL_Event key{};
  key.type = key.key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_H;
  key.key.keysym.sym = SDLK_h;
  input.Handle(key);
  pc::Keyboard& keyboard = core.Machine().keyboard;
  EXPECT_EQ(keyboard.Port60Shown(), pc::scan::H);
  ASSERT_FALSE(keyboard.BufferEmpty());
  EXPECT_EQ(keyboard.PopKeystroke().character, 'h');
  SDL_Event left;
  EXPECT_EQ(SDL_PollEvent(&left), 0) << "the character was left for the next poll as well";
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace sdlhost
