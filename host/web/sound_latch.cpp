#include "host/web/sound_latch.h"

namespace webhost {

namespace {
// The chip's key-on registers: replayed last, once every voice is set up.
constexpr int FirstKeyOnRegister = 0xB0, LastKeyOnRegister = 0xB8;
constexpr uint8_t KeyOnBit = 0x20;
constexpr uint16_t SpeakerSounds = 3;  // port 61h: the timer's gate and the speaker's data bit

bool IsKeyOn(int reg) {
  return reg >= FirstKeyOnRegister && reg <= LastKeyOnRegister;
}
}  // namespace

void SoundLatch::OnSoundEvent(const pc::SoundEvent& event) {
  if (stream_) stream_->OnSoundEvent(event);
  switch (event.kind) {
    case pc::SoundEventKind::FmWrite:
      fm_[event.reg] = static_cast<uint8_t>(event.value);
      fm_written_[event.reg] = true;
      break;
    case pc::SoundEventKind::SpeakerDivisor:
      divisor_ = event.value;
      divisor_written_ = true;
      break;
    case pc::SoundEventKind::SpeakerGate:
      gate_ = event.value;
      break;
  }
}

bool SoundLatch::Sounding() const {
  if ((gate_ & SpeakerSounds) == SpeakerSounds) return true;
  for (int reg = FirstKeyOnRegister; reg <= LastKeyOnRegister; ++reg) {
    if (fm_[reg] & KeyOnBit) return true;
  }
  return false;
}

void SoundLatch::StartFeeding(pc::SoundListener* stream, int64_t now_us) {
  for (bool key_on : {false, true}) {
    for (int reg = 0; reg < int(fm_.size()); ++reg) {
      if (!fm_written_[reg] || IsKeyOn(reg) != key_on) continue;
      stream->OnSoundEvent(
          {now_us, pc::SoundEventKind::FmWrite, static_cast<uint8_t>(reg), fm_[reg]});
    }
  }
  if (divisor_written_) {
    stream->OnSoundEvent({now_us, pc::SoundEventKind::SpeakerDivisor, 0, divisor_});
  }
  stream->OnSoundEvent({now_us, pc::SoundEventKind::SpeakerGate, 0, gate_});
  stream_ = stream;
}

}  // namespace webhost
