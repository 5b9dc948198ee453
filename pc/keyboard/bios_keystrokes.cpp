#include "pc/keyboard/bios_keystrokes.h"

#include <array>

#include "pc/keyboard/scan_codes.h"

namespace pc {

namespace {

// A keystroke as the BIOS stores it, scan code in the high byte; 0 for none.
using Word = uint16_t;

struct Row {
  Word plain = 0, shifted = 0, ctrl = 0, alt = 0;
};

constexpr uint8_t FirstLetterCtrlCode = 1;  // Ctrl+A
constexpr uint8_t ShiftedF1 = 0x54, CtrlF1 = 0x5E, AltF1 = 0x68;
constexpr uint8_t AltDigit1 = 0x78;  // Alt+1..Alt+0, Alt+-, Alt+= follow on
constexpr uint8_t ShiftedF11 = 0x87, CtrlF11 = 0x89, AltF11 = 0x8B, PlainF11 = 0x85;

constexpr Word W(uint8_t scan, uint8_t character) {
  return static_cast<Word>(scan << 8 | character);
}

constexpr size_t TableSize = 0x59;

// The US keyboard's rows for keys without the grey prefix.
constexpr std::array<Row, TableSize> MakeTable() {
  std::array<Row, TableSize> t{};
  auto keys = [&](uint8_t scan, char plain, char shifted, uint8_t ctrl_character, bool ctrl,
                  bool alt_digit) {
    t[scan].plain = W(scan, static_cast<uint8_t>(plain));
    t[scan].shifted = W(scan, static_cast<uint8_t>(shifted));
    if (ctrl) t[scan].ctrl = W(scan, ctrl_character);
    if (alt_digit) t[scan].alt = W(static_cast<uint8_t>(AltDigit1 + scan - scan::Digit1), 0);
  };
  t[scan::Esc] = {W(scan::Esc, 0x1B), W(scan::Esc, 0x1B), W(scan::Esc, 0x1B), 0};
  const char digits[] = "1234567890-=";
  const char shifted_digits[] = "!@#$%^&*()_+";
  for (uint8_t i = 0; i < 12; ++i) {
    const auto scan = static_cast<uint8_t>(scan::Digit1 + i);
    keys(scan, digits[i], shifted_digits[i], 0, false, true);
  }
  t[0x03].ctrl = W(0x03, 0x00);  // Ctrl+2: NUL
  t[0x07].ctrl = W(0x07, 0x1E);  // Ctrl+6
  t[scan::Minus].ctrl = W(scan::Minus, 0x1F);
  t[scan::Backspace] = {W(scan::Backspace, 0x08), W(scan::Backspace, 0x08),
                        W(scan::Backspace, 0x7F), 0};
  t[scan::Tab] = {W(scan::Tab, 0x09), W(scan::Tab, 0x00), 0, 0};
  keys(scan::LeftBracket, '[', '{', 0x1B, true, false);
  keys(scan::RightBracket, ']', '}', 0x1D, true, false);
  t[scan::Enter] = {W(scan::Enter, 0x0D), W(scan::Enter, 0x0D), W(scan::Enter, 0x0A), 0};
  keys(scan::Semicolon, ';', ':', 0, false, false);
  keys(scan::Apostrophe, '\'', '"', 0, false, false);
  keys(scan::Backquote, '`', '~', 0, false, false);
  keys(scan::Backslash, '\\', '|', 0x1C, true, false);
  keys(scan::Comma, ',', '<', 0, false, false);
  keys(scan::Period, '.', '>', 0, false, false);
  keys(scan::Slash, '/', '?', 0, false, false);
  t[scan::KeypadStar] = {W(scan::KeypadStar, '*'), W(scan::KeypadStar, '*'), 0, 0};
  t[scan::Space] = {W(scan::Space, ' '), W(scan::Space, ' '), W(scan::Space, ' '),
                    W(scan::Space, ' ')};
  for (char c = 'a'; c <= 'z'; ++c) {
    const uint8_t scan = scan::OfLetter(c);
    t[scan] = {W(scan, static_cast<uint8_t>(c)), W(scan, static_cast<uint8_t>(c - 'a' + 'A')),
               W(scan, static_cast<uint8_t>(FirstLetterCtrlCode + c - 'a')), W(scan, 0)};
  }
  for (uint8_t i = 0; i < 10; ++i) {
    t[scan::F1 + i] = {
        W(static_cast<uint8_t>(scan::F1 + i), 0), W(static_cast<uint8_t>(ShiftedF1 + i), 0),
        W(static_cast<uint8_t>(CtrlF1 + i), 0), W(static_cast<uint8_t>(AltF1 + i), 0)};
  }
  for (uint8_t i = 0; i < 2; ++i) {
    const uint8_t scan = i == 0 ? scan::F11 : scan::F12;
    t[scan] = {W(static_cast<uint8_t>(PlainF11 + i), 0), W(static_cast<uint8_t>(ShiftedF11 + i), 0),
               W(static_cast<uint8_t>(CtrlF11 + i), 0), W(static_cast<uint8_t>(AltF11 + i), 0)};
  }
  // The keypad: the cursor keys (their Ctrl forms beside), the digits with Shift.
  struct Pad {
    uint8_t scan;
    char digit;
    uint8_t ctrl_scan;
  };
  constexpr Pad Pads[] = {
      {scan::Keypad7, '7', 0x77}, {scan::Keypad8, '8', 0},     {scan::Keypad9, '9', 0x84},
      {scan::Keypad4, '4', 0x73}, {scan::Keypad5, '5', 0},     {scan::Keypad6, '6', 0x74},
      {scan::Keypad1, '1', 0x75}, {scan::Keypad2, '2', 0},     {scan::Keypad3, '3', 0x76},
      {scan::Keypad0, '0', 0},    {scan::KeypadPeriod, '.', 0}};
  for (const Pad& p : Pads) {
    t[p.scan] = {p.scan == scan::Keypad5 ? Word{0} : W(p.scan, 0),
                 W(p.scan, static_cast<uint8_t>(p.digit)),
                 p.ctrl_scan ? W(p.ctrl_scan, 0) : Word{0}, 0};
  }
  t[scan::KeypadMinus] = {W(scan::KeypadMinus, '-'), W(scan::KeypadMinus, '-'), 0, 0};
  t[scan::KeypadPlus] = {W(scan::KeypadPlus, '+'), W(scan::KeypadPlus, '+'), 0, 0};
  return t;
}

constexpr std::array<Row, TableSize> Table = MakeTable();

bool IsLetter(uint8_t scan) {
  for (char c = 'a'; c <= 'z'; ++c)
    if (scan::OfLetter(c) == scan) return true;
  return false;
}

bool IsKeypadDigit(uint8_t scan) {
  return scan >= scan::Keypad7 && scan <= scan::KeypadPeriod && scan != scan::KeypadMinus &&
         scan != scan::KeypadPlus;
}

std::optional<Keystroke> FromWord(Word w) {
  if (w == 0) return std::nullopt;
  return Keystroke{static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)};
}

// The row of a grey key: the plain key it is read as, or nothing.
const Row* RowOf(KeyPosition key, Row& grey_row) {
  if (key.make_code >= TableSize) return nullptr;
  if (!key.grey) return &Table[key.make_code];
  if (key.make_code == scan::Enter) return &Table[scan::Enter];
  if (key.make_code == scan::Slash) {
    grey_row = {W(scan::Slash, '/'), W(scan::Slash, '/'), 0, 0};
    return &grey_row;
  }
  if (!IsKeypadDigit(key.make_code) || key.make_code == scan::Keypad5) return nullptr;
  const Row& pad = Table[key.make_code];
  grey_row = {pad.plain, pad.plain, pad.ctrl, 0};
  return &grey_row;
}

}  // namespace

std::optional<Keystroke> BiosKeystroke(KeyPosition key, const ShiftState& shifts) {
  Row grey_row;
  const Row* row = RowOf(key, grey_row);
  if (!row) return std::nullopt;
  if (shifts.alt) return FromWord(row->alt);
  if (shifts.ctrl) return FromWord(row->ctrl);
  bool shifted = shifts.shift;
  if (!key.grey && IsLetter(key.make_code) && shifts.caps_lock) shifted = !shifted;
  if (!key.grey && IsKeypadDigit(key.make_code) && shifts.num_lock) shifted = !shifted;
  return FromWord(shifted ? row->shifted : row->plain);
}

uint8_t UsCharacter(KeyPosition key, bool shift) {
  const auto k = BiosKeystroke(key, {.shift = shift});
  return k ? k->character : 0;
}

std::optional<TypedBy> UsKeyFor(uint8_t character) {
  if (character == 0) return std::nullopt;
  // The main block first, so that digits and symbols are typed there, not on the keypad.
  for (uint8_t scan = scan::Esc; scan <= scan::Space; ++scan) {
    for (bool shift : {false, true}) {
      if (UsCharacter({scan, false}, shift) == character) return TypedBy{{scan, false}, shift};
    }
  }
  return std::nullopt;
}

}  // namespace pc
