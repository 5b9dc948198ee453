#include "pc/keyboard/bios_keystrokes.h"

#include <gtest/gtest.h>

#include "pc/keyboard/key_entry.h"
#include "pc/keyboard/scan_codes.h"

namespace pc {
namespace {

constexpr ShiftState Plain{}, Shift{.shift = true}, Ctrl{.ctrl = true}, Alt{.alt = true},
    Caps{.caps_lock = true}, CapsShift{.shift = true, .caps_lock = true}, Num{.num_lock = true};

TEST(BiosKeystrokes, TableAsTheBiosFillsItsBuffer) {
  const struct {
    KeyPosition key;
    ShiftState shifts;
    int word;  // scan code << 8 | character; -1 for no keystroke
  } cases[] = {
      {{scan::A, false}, Plain, 0x1E61},       {{scan::A, false}, Shift, 0x1E41},
      {{scan::A, false}, Caps, 0x1E41},        {{scan::A, false}, CapsShift, 0x1E61},
      {{scan::A, false}, Ctrl, 0x1E01},        {{scan::B, false}, Ctrl, 0x3002},
      {{scan::Z, false}, Ctrl, 0x2C1A},        {{scan::A, false}, Alt, 0x1E00},
      {{scan::Digit1, false}, Shift, 0x0221},  {{0x03, false}, Ctrl, 0x0300},
      {{0x07, false}, Ctrl, 0x071E},           {{scan::Digit1, false}, Ctrl, -1},
      {{scan::Digit1, false}, Alt, 0x7800},    {{scan::Equals, false}, Alt, 0x8300},
      {{scan::Digit1, false}, Caps, 0x0231},   {{scan::Enter, false}, Plain, 0x1C0D},
      {{scan::Enter, false}, Ctrl, 0x1C0A},    {{scan::Enter, true}, Plain, 0x1C0D},
      {{scan::Esc, false}, Plain, 0x011B},     {{scan::Backspace, false}, Ctrl, 0x0E7F},
      {{scan::Tab, false}, Shift, 0x0F00},     {{scan::Space, false}, Ctrl, 0x3920},
      {{scan::F1, false}, Plain, 0x3B00},      {{scan::F1, false}, Shift, 0x5400},
      {{scan::F10, false}, Alt, 0x7100},       {{scan::F12, false}, Plain, 0x8600},
      {{scan::Up, true}, Plain, 0x4800},       {{scan::Up, true}, Num, 0x4800},
      {{scan::Keypad8, false}, Plain, 0x4800}, {{scan::Keypad8, false}, Num, 0x4838},
      {{scan::Keypad2, false}, Shift, 0x5032}, {{scan::Keypad5, false}, Plain, -1},
      {{scan::Left, true}, Ctrl, 0x7300},      {{scan::Slash, true}, Plain, 0x352F},
      {{scan::LeftShift, false}, Plain, -1},   {{scan::Ctrl, true}, Plain, -1},
      {{scan::CapsLock, false}, Plain, -1},    {{scan::Esc, false}, Alt, -1},
  };
  for (const auto& c : cases) {
    const auto k = BiosKeystroke(c.key, c.shifts);
    const int word = k ? k->scan_code << 8 | k->character : -1;
    EXPECT_EQ(word, c.word) << std::hex << "key " << int(c.key.make_code) << " grey " << c.key.grey
                            << " shift " << c.shifts.shift << " ctrl " << c.shifts.ctrl << " alt "
                            << c.shifts.alt;
  }
}

TEST(BiosKeystrokes, EveryUsCharacterHasItsKey) {
  for (int c = ' '; c <= '~'; ++c) {
    const auto typed = UsKeyFor(static_cast<uint8_t>(c));
    ASSERT_TRUE(typed) << char(c);
    EXPECT_EQ(UsCharacter(typed->key, typed->shift), c) << char(c);
    EXPECT_FALSE(typed->key.grey);
  }
  EXPECT_EQ(UsKeyFor('8')->key.make_code, 0x09) << "the main block, not the keypad";
  EXPECT_EQ(UsKeyFor('\r')->key.make_code, scan::Enter);
  EXPECT_FALSE(UsKeyFor(0x84)) << "no US key types an umlaut";
}

struct Entered : ::testing::Test {
  std::vector<Keystroke> Drain() {
    std::vector<Keystroke> out;
    while (!keyboard.BufferEmpty()) out.push_back(keyboard.PopKeystroke());
    return out;
  }
  void Tap(KeyPosition key, CharacterFrom from = CharacterFrom::Table) {
    entry.KeyDown(key, from);
    entry.KeyUp(key);
  }
  Keyboard keyboard;
  KeyEntry entry{keyboard};
};

TEST_F(Entered, ShiftCtrlAndTheLocksFollowTheirKeys) {
  entry.KeyDown({scan::RightShift, false});
  Tap({scan::A, false});
  entry.KeyUp({scan::RightShift, false});
  entry.KeyDown({scan::Ctrl, true});  // the right Ctrl
  Tap({scan::B, false});
  entry.KeyUp({scan::Ctrl, true});
  Tap({scan::CapsLock, false});
  Tap({scan::C, false});
  Tap({scan::CapsLock, false});
  Tap({scan::C, false});
  EXPECT_EQ(Drain(),
            (std::vector<Keystroke>{{'A', scan::A}, {2, scan::B}, {'C', scan::C}, {'c', scan::C}}));
  // The buffer found empty once more: a program waiting for a keystroke, which lets the key
  // events held for port 60h go on.
  EXPECT_TRUE(keyboard.BufferEmpty());
  EXPECT_EQ(keyboard.ReadPort60(), scan::C | scan::BreakBit);
}

TEST_F(Entered, ADesktopsTextGivesTheCharacterOfItsKey) {
  // A layout with another character on the semicolon key: the key's scan code, the text's
  // character. Ctrl+letter stays the control code (desktops send no text for it); text without
  // a key has scan code 0; a character code page 437 lacks is dropped.
  entry.KeyDown({scan::Semicolon, false}, CharacterFrom::Text);
  entry.Text("\xC3\xB6");  // o with diaeresis
  entry.KeyDown({scan::Ctrl, false});
  Tap({scan::A, false}, CharacterFrom::Text);
  entry.KeyUp({scan::Ctrl, false});
  entry.Text("\xC3\xA9\xE2\x82\xAC");  // e acute, the euro sign
  Tap({scan::Enter, false}, CharacterFrom::Text);
  // The left Alt: the table's keystroke, and the text a desktop sends with it dropped; the
  // right Alt (AltGr) types the layout's third character of a key, which comes as text.
  entry.KeyDown({scan::Alt, false});
  entry.KeyDown({scan::A, false}, CharacterFrom::Text);
  entry.Text("a");
  entry.KeyUp({scan::A, false});
  entry.KeyUp({scan::Alt, false});
  entry.KeyDown({scan::Alt, true});
  entry.KeyDown({scan::Q, false}, CharacterFrom::Text);
  entry.Text("@");
  entry.KeyUp({scan::Q, false});
  entry.KeyUp({scan::Alt, true});
  EXPECT_EQ(Drain(), (std::vector<Keystroke>{{0x94, scan::Semicolon},
                                             {1, scan::A},
                                             {0x82, 0},
                                             {0x0D, scan::Enter},
                                             {0, scan::A},
                                             {'@', scan::Q}}));
}

}  // namespace
}  // namespace pc
