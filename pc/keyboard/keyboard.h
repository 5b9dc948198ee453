// The keyboard as the PC shows it to a program: the keyboard controller's data port 60h,
// which holds the last byte the keyboard sent, and the BIOS keyboard buffer, which the
// keyboard interrupt fills with the keystrokes' characters.
//
// Facts kept: a press and every typematic repeat send the set-1 make code, a release the
// make code + 128; grey keys send E0h first, so the byte left readable is the plain code. The
// buffer holds at most 15 keystrokes, each a character and a scan code; a key without a
// character has character 0. Ctrl+Break empties the buffer and raises the break flag, which
// the console acts on.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace pc {

struct Keystroke {
  uint8_t character = 0;  // code page 437; 0 for a key without a character
  uint8_t scan_code = 0;
  bool operator==(const Keystroke&) const = default;
};

class Keyboard {
 public:
  static constexpr size_t BufferCapacity = 15;

  // From the host: a key at a set-1 position went down (press or typematic repeat) or up.
  void KeyEvent(uint8_t make_code, bool grey, bool down);
  // From the host: a keystroke for the BIOS buffer. Dropped when the buffer is full.
  void PushKeystroke(Keystroke k);
  // From the host: Ctrl+Break.
  void Break();

  // Port 60h: the last byte the keyboard sent. `news` tells whether any key event came since
  // the previous read, so that polling loops can yield while nothing happens.
  uint8_t ReadPort60(bool* news = nullptr);

  bool BufferEmpty();
  // Takes the oldest keystroke; the buffer must not be empty.
  Keystroke PopKeystroke();
  void ClearBuffer();
  // Takes and clears the break flag.
  bool TakeBreak();

 private:
  std::mutex mutex_;
  uint8_t port60_ = 0;
  bool news_ = false;
  bool break_flag_ = false;
  std::deque<Keystroke> buffer_;
};

}  // namespace pc
