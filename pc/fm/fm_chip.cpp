#include "pc/fm/fm_chip.h"

namespace pc {

namespace {
constexpr uint8_t EmptyBus = 0xFF;
constexpr int64_t Timer1TickUs = 80;
constexpr int64_t Timer2TickUs = 320;
constexpr int TimerCounts = 256;
constexpr uint8_t ControlResetFlags = 0x80;
constexpr uint8_t ControlMaskTimer1 = 0x40;
constexpr uint8_t ControlMaskTimer2 = 0x20;
constexpr uint8_t ControlStartTimer1 = 0x01;
constexpr uint8_t ControlStartTimer2 = 0x02;
}  // namespace

FmChip::FmChip(const Clock& clock, SoundBus& bus) : clock_(clock), bus_(bus) {
  timers_[0].tick_us = Timer1TickUs;
  timers_[0].flag = FmStatusTimer1Flag;
  timers_[0].preset_register = FmTimer1PresetRegister;
  timers_[1].tick_us = Timer2TickUs;
  timers_[1].flag = FmStatusTimer2Flag;
  timers_[1].preset_register = FmTimer2PresetRegister;
}

// Brings the timers up to the machine's time: every overflow since the last look raises the
// timer's flag (unless masked) and restarts the count from the preset as it stands now.
void FmChip::RunTimers() {
  // The game reads the status port dozens of times a register write to let the chip settle;
  // with no timer counting, none of those reads needs the time.
  if (!timers_[0].running && !timers_[1].running) return;
  const int64_t now = clock_.NowUs();
  for (Timer& t : timers_) {
    if (!t.running) continue;
    while (t.next_overflow_us <= now) {
      if (!t.masked) t.flagged = true;
      t.next_overflow_us += (TimerCounts - registers_[t.preset_register]) * t.tick_us;
    }
  }
}

void FmChip::Start(Timer& timer) {
  timer.running = true;
  timer.next_overflow_us =
      clock_.NowUs() + (TimerCounts - registers_[timer.preset_register]) * timer.tick_us;
}

void FmChip::WriteTimerControl(uint8_t value) {
  RunTimers();
  if (value & ControlResetFlags) {
    for (Timer& t : timers_) t.flagged = false;
    return;
  }
  timers_[0].masked = (value & ControlMaskTimer1) != 0;
  timers_[1].masked = (value & ControlMaskTimer2) != 0;
  const bool start[2] = {(value & ControlStartTimer1) != 0, (value & ControlStartTimer2) != 0};
  for (int i = 0; i < 2; ++i) {
    if (start[i] && !timers_[i].running) Start(timers_[i]);
    if (!start[i]) timers_[i].running = false;
  }
}

uint8_t FmChip::ReadStatus() {
  if (!present_) return EmptyBus;
  RunTimers();
  uint8_t status = 0;
  for (const Timer& t : timers_) {
    if (t.flagged) status |= static_cast<uint8_t>(t.flag | FmStatusEitherFlag);
  }
  return status;
}

void FmChip::WriteIndex(uint8_t reg) {
  if (present_) index_ = reg;
}

void FmChip::WriteData(uint8_t value) {
  if (!present_) return;
  if (index_ == FmTimerControlRegister) {
    WriteTimerControl(value);
  } else {
    RunTimers();
  }
  registers_[index_] = value;
  bus_.Emit({clock_.NowUs(), SoundEventKind::FmWrite, index_, value});
}

}  // namespace pc
