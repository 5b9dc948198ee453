#include "host/web/key_codes.h"

#include "pc/keyboard/scan_codes.h"

namespace webhost {

namespace scan = pc::scan;

namespace {

struct Entry {
  std::string_view code;
  uint8_t make_code;
  bool grey;
};

constexpr Entry Positions[] = {
    {"Escape", scan::Esc, false},
    {"Digit1", 0x02, false},
    {"Digit2", 0x03, false},
    {"Digit3", 0x04, false},
    {"Digit4", 0x05, false},
    {"Digit5", 0x06, false},
    {"Digit6", 0x07, false},
    {"Digit7", 0x08, false},
    {"Digit8", 0x09, false},
    {"Digit9", 0x0A, false},
    {"Digit0", scan::Digit0, false},
    {"Minus", scan::Minus, false},
    {"Equal", scan::Equals, false},
    {"Backspace", scan::Backspace, false},
    {"Tab", scan::Tab, false},
    {"KeyQ", scan::Q, false},
    {"KeyW", scan::W, false},
    {"KeyE", scan::E, false},
    {"KeyR", scan::R, false},
    {"KeyT", scan::T, false},
    {"KeyY", scan::Y, false},
    {"KeyU", scan::U, false},
    {"KeyI", scan::I, false},
    {"KeyO", scan::O, false},
    {"KeyP", scan::P, false},
    {"BracketLeft", scan::LeftBracket, false},
    {"BracketRight", scan::RightBracket, false},
    {"Enter", scan::Enter, false},
    {"ControlLeft", scan::Ctrl, false},
    {"KeyA", scan::A, false},
    {"KeyS", scan::S, false},
    {"KeyD", scan::D, false},
    {"KeyF", scan::F, false},
    {"KeyG", scan::G, false},
    {"KeyH", scan::H, false},
    {"KeyJ", scan::J, false},
    {"KeyK", scan::K, false},
    {"KeyL", scan::L, false},
    {"Semicolon", scan::Semicolon, false},
    {"Quote", scan::Apostrophe, false},
    {"Backquote", scan::Backquote, false},
    {"ShiftLeft", scan::LeftShift, false},
    {"Backslash", scan::Backslash, false},
    {"IntlBackslash", scan::Backslash, false},
    {"KeyZ", scan::Z, false},
    {"KeyX", scan::X, false},
    {"KeyC", scan::C, false},
    {"KeyV", scan::V, false},
    {"KeyB", scan::B, false},
    {"KeyN", scan::N, false},
    {"KeyM", scan::M, false},
    {"Comma", scan::Comma, false},
    {"Period", scan::Period, false},
    {"Slash", scan::Slash, false},
    {"ShiftRight", scan::RightShift, false},
    {"NumpadMultiply", scan::KeypadStar, false},
    {"AltLeft", scan::Alt, false},
    {"Space", scan::Space, false},
    {"CapsLock", scan::CapsLock, false},
    {"F1", scan::F1, false},
    {"F2", 0x3C, false},
    {"F3", 0x3D, false},
    {"F4", 0x3E, false},
    {"F5", 0x3F, false},
    {"F6", 0x40, false},
    {"F7", 0x41, false},
    {"F8", 0x42, false},
    {"F9", 0x43, false},
    {"F10", scan::F10, false},
    {"NumLock", scan::NumLock, false},
    {"ScrollLock", scan::ScrollLock, false},
    {"Numpad7", scan::Keypad7, false},
    {"Numpad8", scan::Keypad8, false},
    {"Numpad9", scan::Keypad9, false},
    {"NumpadSubtract", scan::KeypadMinus, false},
    {"Numpad4", scan::Keypad4, false},
    {"Numpad5", scan::Keypad5, false},
    {"Numpad6", scan::Keypad6, false},
    {"NumpadAdd", scan::KeypadPlus, false},
    {"Numpad1", scan::Keypad1, false},
    {"Numpad2", scan::Keypad2, false},
    {"Numpad3", scan::Keypad3, false},
    {"Numpad0", scan::Keypad0, false},
    {"NumpadDecimal", scan::KeypadPeriod, false},
    {"F11", scan::F11, false},
    {"F12", scan::F12, false},
    {"NumpadEnter", scan::Enter, true},
    {"ControlRight", scan::Ctrl, true},
    {"NumpadDivide", scan::Slash, true},
    {"AltRight", scan::Alt, true},
    {"Home", scan::Home, true},
    {"ArrowUp", scan::Up, true},
    {"PageUp", scan::PageUp, true},
    {"ArrowLeft", scan::Left, true},
    {"ArrowRight", scan::Right, true},
    {"End", scan::End, true},
    {"ArrowDown", scan::Down, true},
    {"PageDown", scan::PageDown, true},
    {"Insert", scan::Insert, true},
    {"Delete", scan::Delete, true},
};

}  // namespace

host::events::KeyEvent KeyEventOf(std::string_view code, std::string_view key, bool down, bool ctrl,
                                  host::events::Locks locks) {
  host::events::KeyEvent e;
  e.down = down;
  for (const Entry& entry : Positions) {
    if (entry.code != code) continue;
    e.position = {entry.make_code, entry.grey};
    break;
  }
  e.label = key;
  e.text = key;
  // Windows names Ctrl+Pause "Cancel".
  e.pause_key = code == "Pause" || key == "Pause" || key == "Cancel";
  e.modifiers.ctrl = ctrl;
  e.locks = locks;
  return e;
}

std::string_view CodeOf(pc::KeyPosition key) {
  for (const Entry& e : Positions) {
    if (e.make_code == key.make_code && e.grey == key.grey) return e.code;
  }
  return {};
}

}  // namespace webhost
