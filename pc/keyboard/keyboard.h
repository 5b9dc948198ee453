// The keyboard as the PC shows it to a program: the keyboard controller's data port 60h,
// which holds the last byte the keyboard sent, and the BIOS keyboard buffer, which the
// keyboard interrupt fills with the keystrokes' characters.
//
// Facts kept: a press and every typematic repeat send the set-1 make code, a release the
// make code + 128; grey keys send E0h first, so the byte left readable is the plain code. The
// buffer holds at most 15 keystrokes, each a character and a scan code; a key without a
// character has character 0. Ctrl+Break empties the buffer and raises the break flag, which
// the console acts on.
//
// A press stays on port 60h until the program has seen it (pc/press/press_keeper.h): a key
// pressed and let go between two of its reads is read all the same. Keystrokes go into the
// buffer as they come. A program that finds the buffer empty twice with no read of port 60h
// between waits for a keystroke (a line, any key): it has left port 60h, and what was held
// for it goes on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "pc/press/press_keeper.h"

namespace pc {

struct Keystroke {
  uint8_t character = 0;  // code page 437; 0 for a key without a character
  uint8_t scan_code = 0;
  bool operator==(const Keystroke&) const = default;
};

class Keyboard {
 public:
  static constexpr size_t BufferCapacity = 15;
  static constexpr int KeystrokeWaitLooks = 2;

  // From the host: a key at a set-1 position went down (press or typematic repeat) or up.
  void KeyEvent(uint8_t make_code, bool grey, bool down);
  // From the host: a keystroke for the BIOS buffer. Dropped when the buffer is full.
  void PushKeystroke(Keystroke k);
  // From the host: Ctrl+Break.
  void Break();

  // From the machine's clock: a wait of the program begins.
  void ProgramWaits(GameWait wait);
  // For hosts: told of each of the program's reads of port 60h, which must not call the
  // keyboard back.
  void WatchLooks(std::function<void()> on_look);

  // Port 60h: the last byte the keyboard sent. `news` tells whether any key event came since
  // the previous read, so that polling loops can yield while nothing happens.
  uint8_t ReadPort60(bool* news = nullptr);
  // For hosts' tests: what port 60h shows, without the program's read (no news taken, no look
  // counted).
  uint8_t Port60Shown();

  bool BufferEmpty();
  // Takes the oldest keystroke; the buffer must not be empty.
  Keystroke PopKeystroke();
  void ClearBuffer();
  // Takes and clears the break flag.
  bool TakeBreak();

 private:
  // Puts a byte on port 60h; true when it is a new press (a make code other than the byte
  // shown).
  bool ShowLocked(uint8_t byte);

  std::mutex mutex_;
  PressKeeper<uint8_t> presses_{[this](const uint8_t& byte) { return ShowLocked(byte); }};
  uint8_t port60_ = 0;
  bool news_ = false;
  int empty_looks_ = 0;  // the buffer found empty since the last read of port 60h
  bool break_flag_ = false;
  std::deque<Keystroke> buffer_;
};

}  // namespace pc
