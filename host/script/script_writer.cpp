/*
 * Turns single input events into lines of the script language. Each function builds its line from
 * its arguments alone, keeps no state and leaves out the newline, which the caller adds when it
 * joins lines. Keys are named by searching through the parser's own KeyByName, so that a written
 * name reads back as the same key.
 */
#include "host/script/script_writer.h"

#include <cstdio>

#include "host/script/script.h"
#include "pc/mouse/mouse_driver.h"

namespace script {

namespace {
// The script's name of a key, the one KeyByName takes back.
std::string KeyName(pc::KeyPosition key) {
  // The loops below dereference KeyByName's result unchecked, so each name tried has to be one
  // that it knows. The first name whose position matches wins.
  static const char* const Names[] = {"esc", "enter",  "space",  "backspace", "tab",
                                      "up",  "down",   "left",   "right",     "kp2",
                                      "kp8", "lshift", "rshift", "ctrl",      "alt"};
  for (const char* name : Names) {
    if (KeyByName(name)->Position() == key) return name;
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    if (KeyByName(std::string(1, c))->Position() == key) return std::string(1, c);
  }
  for (char c = '0'; c <= '9'; ++c) {
    if (KeyByName(std::string(1, c))->Position() == key) return std::string(1, c);
  }
  for (int f = 1; f <= 12; ++f) {
    const std::string name = "f" + std::to_string(f);
    if (KeyByName(name)->Position() == key) return name;
  }
  // No name matched, so the make code is written in two hex digits, after an e for a grey key:
  // 0x27 gives code-27, grey 0x35 gives code-e35.
  char code[16];
  std::snprintf(code, sizeof code, key.grey ? "code-e%02x" : "code-%02x", key.make_code);
  return code;
}
}  // namespace

std::string ClockLine(int64_t seconds) {
  return "clock " + std::to_string(seconds);
}

// A negative time gives the empty string too, so a caller has to expect no line at all.
std::string WaitLine(int64_t us) {
  return us > 0 ? "wait-us " + std::to_string(us) : "";
}

// A release never carries the word text, even when from_text is set.
std::string KeyLine(pc::KeyPosition key, bool down, bool from_text) {
  return (down ? "press " : "release ") + KeyName(key) + (down && from_text ? " text" : "");
}

std::string TextLine(std::string_view utf8) {
  return "text " + std::string(utf8);
}

std::string LocksLine(bool caps_lock, bool num_lock) {
  if (!caps_lock && !num_lock) return "locks none";
  return std::string("locks") + (caps_lock ? " caps" : "") + (num_lock ? " num" : "");
}

std::string CtrlBreakLine(bool ctrl_held) {
  return ctrl_held ? "ctrl-break" : "press break";  // a press of break is the whole Ctrl+Break
}

std::string PointerLine(int x, int y) {
  return "mouse-px " + std::to_string(x) + " " + std::to_string(y);
}

// The whole value is compared, so button_bit has to be one button's bit; whatever is neither left
// nor right is written as middle.
std::string ButtonLine(uint16_t button_bit, bool down) {
  const char* name = button_bit == pc::LeftButton    ? "left"
                     : button_bit == pc::RightButton ? "right"
                                                     : "middle";
  return std::string("button ") + name + (down ? " down" : " up");
}

std::string PadConnectLine(int pad) {
  return "pad " + std::to_string(pad) + " connect";
}

std::string PadDisconnectLine(int pad) {
  return "pad " + std::to_string(pad) + " disconnect";
}

// The name comes from a search by value through ButtonNames, so a button needs an entry there to
// be written.
std::string PadButtonLine(int pad, host::pads::Button button, bool down) {
  std::string name;
  for (const auto& [n, b] : host::pads::ButtonNames) {
    if (b == button) name = n;
  }
  return "pad " + std::to_string(pad) + " button " + name + (down ? " down" : " up");
}

}  // namespace script
