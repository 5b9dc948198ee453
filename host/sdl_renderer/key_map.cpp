/*
 * Turns SDL keyboard events into the host's own KeyEvent, which carries both the key's place on a
 * PC keyboard and the character it types. The place comes from a fixed table searched by scancode,
 * the rest from the event's keysym, so no state is kept between calls. WindowInput passes the
 * result on to the game's input, and TestInput searches the same conversion backwards to find the
 * SDL key for a scripted one. A separate check recognises the keys that switch full screen.
 */
#include "host/sdl_renderer/key_map.h"

#include "pc/keyboard/scan_codes.h"

namespace sdlhost {

namespace scan = pc::scan;

namespace {

struct Entry {
  SDL_Scancode sdl;
  uint8_t code;
  bool grey;
};

// The grey flag separates keys that share a code: main Enter is {Enter, false} and keypad Enter
// {Enter, true}. Letters have no entry here and are known by their label instead. Both backslash
// scancodes give one position, so a search from position to SDL key must settle for one of them.
constexpr Entry Positions[] = {
    {SDL_SCANCODE_ESCAPE, scan::Esc, false},
    {SDL_SCANCODE_1, 0x02, false},
    {SDL_SCANCODE_2, 0x03, false},
    {SDL_SCANCODE_3, 0x04, false},
    {SDL_SCANCODE_4, 0x05, false},
    {SDL_SCANCODE_5, 0x06, false},
    {SDL_SCANCODE_6, 0x07, false},
    {SDL_SCANCODE_7, 0x08, false},
    {SDL_SCANCODE_8, 0x09, false},
    {SDL_SCANCODE_9, 0x0A, false},
    {SDL_SCANCODE_0, scan::Digit0, false},
    {SDL_SCANCODE_MINUS, scan::Minus, false},
    {SDL_SCANCODE_EQUALS, scan::Equals, false},
    {SDL_SCANCODE_BACKSPACE, scan::Backspace, false},
    {SDL_SCANCODE_TAB, scan::Tab, false},
    {SDL_SCANCODE_LEFTBRACKET, scan::LeftBracket, false},
    {SDL_SCANCODE_RIGHTBRACKET, scan::RightBracket, false},
    {SDL_SCANCODE_RETURN, scan::Enter, false},
    {SDL_SCANCODE_LCTRL, scan::Ctrl, false},
    {SDL_SCANCODE_SEMICOLON, scan::Semicolon, false},
    {SDL_SCANCODE_APOSTROPHE, scan::Apostrophe, false},
    {SDL_SCANCODE_GRAVE, scan::Backquote, false},
    {SDL_SCANCODE_LSHIFT, scan::LeftShift, false},
    {SDL_SCANCODE_BACKSLASH, scan::Backslash, false},
    {SDL_SCANCODE_NONUSBACKSLASH, scan::Backslash, false},
    {SDL_SCANCODE_COMMA, scan::Comma, false},
    {SDL_SCANCODE_PERIOD, scan::Period, false},
    {SDL_SCANCODE_SLASH, scan::Slash, false},
    {SDL_SCANCODE_RSHIFT, scan::RightShift, false},
    {SDL_SCANCODE_KP_MULTIPLY, scan::KeypadStar, false},
    {SDL_SCANCODE_LALT, scan::Alt, false},
    {SDL_SCANCODE_SPACE, scan::Space, false},
    {SDL_SCANCODE_CAPSLOCK, scan::CapsLock, false},
    {SDL_SCANCODE_F1, 0x3B, false},
    {SDL_SCANCODE_F2, 0x3C, false},
    {SDL_SCANCODE_F3, 0x3D, false},
    {SDL_SCANCODE_F4, 0x3E, false},
    {SDL_SCANCODE_F5, 0x3F, false},
    {SDL_SCANCODE_F6, 0x40, false},
    {SDL_SCANCODE_F7, 0x41, false},
    {SDL_SCANCODE_F8, 0x42, false},
    {SDL_SCANCODE_F9, 0x43, false},
    {SDL_SCANCODE_F10, scan::F10, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, scan::NumLock, false},
    {SDL_SCANCODE_SCROLLLOCK, scan::ScrollLock, false},
    {SDL_SCANCODE_KP_7, scan::Keypad7, false},
    {SDL_SCANCODE_KP_8, scan::Keypad8, false},
    {SDL_SCANCODE_KP_9, scan::Keypad9, false},
    {SDL_SCANCODE_KP_MINUS, scan::KeypadMinus, false},
    {SDL_SCANCODE_KP_4, scan::Keypad4, false},
    {SDL_SCANCODE_KP_5, scan::Keypad5, false},
    {SDL_SCANCODE_KP_6, scan::Keypad6, false},
    {SDL_SCANCODE_KP_PLUS, scan::KeypadPlus, false},
    {SDL_SCANCODE_KP_1, scan::Keypad1, false},
    {SDL_SCANCODE_KP_2, scan::Keypad2, false},
    {SDL_SCANCODE_KP_3, scan::Keypad3, false},
    {SDL_SCANCODE_KP_0, scan::Keypad0, false},
    {SDL_SCANCODE_KP_PERIOD, scan::KeypadPeriod, false},
    {SDL_SCANCODE_F11, scan::F11, false},
    {SDL_SCANCODE_F12, scan::F12, false},
    {SDL_SCANCODE_KP_ENTER, scan::Enter, true},
    {SDL_SCANCODE_RCTRL, scan::Ctrl, true},
    {SDL_SCANCODE_KP_DIVIDE, scan::Slash, true},
    {SDL_SCANCODE_RALT, scan::Alt, true},
    {SDL_SCANCODE_HOME, scan::Home, true},
    {SDL_SCANCODE_UP, scan::Up, true},
    {SDL_SCANCODE_PAGEUP, scan::PageUp, true},
    {SDL_SCANCODE_LEFT, scan::Left, true},
    {SDL_SCANCODE_RIGHT, scan::Right, true},
    {SDL_SCANCODE_END, scan::End, true},
    {SDL_SCANCODE_DOWN, scan::Down, true},
    {SDL_SCANCODE_PAGEDOWN, scan::PageDown, true},
    {SDL_SCANCODE_INSERT, scan::Insert, true},
    {SDL_SCANCODE_DELETE, scan::Delete, true},
};

}  // namespace

host::events::KeyEvent KeyEventOf(const SDL_KeyboardEvent& key) {
  const SDL_Keysym& sym = key.keysym;
  host::events::KeyEvent e;
  e.down = key.type == SDL_KEYDOWN;
  e.repeat = key.repeat != 0;
  // A scancode without an entry leaves the position as KeyEvent initialises it.
  for (const Entry& entry : Positions) {
    if (entry.sdl != sym.scancode) continue;
    e.position = {entry.code, entry.grey};
    break;
  }
  // SDL names a key that types a character by that character, unshifted.
  const bool types_character = sym.sym >= SDLK_SPACE && sym.sym < SDLK_DELETE;
  // The range from space up to, but not including, Delete is printable ASCII, so the cast to char
  // loses nothing. The H key gives 'h' even with Shift held; Enter (13) and the keypad's keys,
  // whose SDL codes lie far above the range, get no label.
  if (types_character) e.label = static_cast<char>(sym.sym);
  // Keys that type a character come with it as text input: the letters, digits, symbols, the
  // blank, and the keypad's digits while Num Lock is on.
  const bool keypad_digit = sym.scancode >= SDL_SCANCODE_KP_1 &&
                            sym.scancode <= SDL_SCANCODE_KP_PERIOD && (sym.mod & KMOD_NUM);
  // WindowInput looks for a text event right behind the key press when this is set, and TestInput
  // pushes one only then.
  e.text_follows = types_character || keypad_digit;
  // Pause is not in the table, so this flag is what identifies it.
  e.pause_key = sym.scancode == SDL_SCANCODE_PAUSE;
  // The modifiers come from the event itself, not from the keyboard's present state, so a queued
  // or synthetic event keeps those it was made with. Each mask covers the left and the right key.
  e.modifiers = {.shift = (sym.mod & KMOD_SHIFT) != 0,
                 .ctrl = (sym.mod & KMOD_CTRL) != 0,
                 .alt = (sym.mod & KMOD_ALT) != 0};
  // The desktop keeps the locks (and their lights).
  e.locks = {.known = true,
             .caps_lock = (sym.mod & KMOD_CAPS) != 0,
             .num_lock = (sym.mod & KMOD_NUM) != 0};
  return e;
}

// F11 counts with or without modifiers, either Enter only together with an Alt. The keysym does
// not tell a press from a release or a repeat, so the caller has to.
bool TogglesFullscreen(const SDL_Keysym& key) {
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT));
}

}  // namespace sdlhost
