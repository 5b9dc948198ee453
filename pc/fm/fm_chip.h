// An FM synthesis chip of the OPL2 kind as a program sees it at ports 388h and 389h: the
// register file, the two timers and the status byte.
//
// References:
// - Yamaha YM3812 (OPL2) application manual: register map, timers, status register
// - the FM sound card's programming guide: ports 388h/389h and the chip's detection
//
// Facts kept here:
// - Port 388h: a write selects a register (00h..FFh), a read returns the status byte.
//   Port 389h: a write stores a value into the selected register.
// - Timer 1 counts up in 80 microsecond ticks from its preset (register 02h), timer 2 in
//   320 microsecond ticks from its preset (register 03h); a timer overflows after
//   256 - preset ticks, raises its flag unless masked and starts again from the preset.
// - Register 04h: bit 7 set resets both flags and ignores the other bits; otherwise bit 6
//   masks timer 1, bit 5 masks timer 2, bit 0 starts timer 1 and bit 1 starts timer 2.
// - Status byte: bit 7 when either flag is set, bit 6 timer 1's flag, bit 5 timer 2's flag;
//   the other bits read 0.
// A machine without the chip answers FFh at port 388h (an empty bus) and ignores writes.
// Synthesis of the sound lives in fm_synth.h; this side keeps the registers and time-stamps
// every data write onto the sound bus.
#pragma once

#include <array>
#include <cstdint>

#include "pc/audio/sound_bus.h"
#include "pc/clock/clock.h"

namespace pc {

inline constexpr uint8_t FmTimer1PresetRegister = 0x02;
inline constexpr uint8_t FmTimer2PresetRegister = 0x03;
inline constexpr uint8_t FmTimerControlRegister = 0x04;

inline constexpr uint8_t FmStatusEitherFlag = 0x80;
inline constexpr uint8_t FmStatusTimer1Flag = 0x40;
inline constexpr uint8_t FmStatusTimer2Flag = 0x20;

class FmChip {
 public:
  FmChip(const Clock& clock, SoundBus& bus);

  void SetPresent(bool present) { present_ = present; }
  bool Present() const { return present_; }

  uint8_t ReadStatus();           // port 388h, read
  void WriteIndex(uint8_t reg);   // port 388h, write
  void WriteData(uint8_t value);  // port 389h, write

  uint8_t Register(uint8_t reg) const { return registers_[reg]; }

 private:
  struct Timer {
    int64_t tick_us = 0;
    uint8_t flag = 0;  // its status bit
    uint8_t preset_register = 0;
    bool running = false;
    bool masked = false;
    bool flagged = false;
    int64_t next_overflow_us = 0;
  };

  void RunTimers();
  void Start(Timer& timer);
  void WriteTimerControl(uint8_t value);

  const Clock& clock_;
  SoundBus& bus_;
  bool present_ = true;
  uint8_t index_ = 0;
  std::array<uint8_t, 256> registers_{};
  std::array<Timer, 2> timers_;
};

}  // namespace pc
