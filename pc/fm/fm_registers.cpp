// The FM chip's register writes: one function per register group. An operator group (20h, 40h,
// 60h, 80h, E0h) holds 32 offsets of which 18 reach an operator; a channel group (A0h, B0h,
// C0h) holds one register per channel.
#include <array>

#include "pc/fm/fm_synth.h"
#include "pc/fm/fm_tables.h"

namespace pc {

namespace {
constexpr uint8_t OperatorGroupMask = 0xE0;
constexpr uint8_t OperatorOffsetMask = 0x1F;
constexpr uint8_t ChannelGroupMask = 0xF0;
constexpr uint8_t ChannelIndexMask = 0x0F;

constexpr uint8_t WaveformEnableRegister = 0x01, NoteSelectRegister = 0x08, DepthRegister = 0xBD;
constexpr uint8_t ModeAndMultipleGroup = 0x20, LevelGroup = 0x40, AttackDecayGroup = 0x60,
                  SustainReleaseGroup = 0x80, WaveformGroup = 0xE0;
constexpr uint8_t FrequencyLowGroup = 0xA0, KeyOnBlockGroup = 0xB0, FeedbackGroup = 0xC0;

// Which channel's operator each offset of an operator group sets (operator 0 the modulator,
// 1 the carrier); offsets 06h, 07h, 0Eh, 0Fh and 16h..1Fh reach none.
struct OperatorSlot {
  int8_t channel = -1;
  uint8_t index = 0;
};
constexpr std::array<OperatorSlot, OperatorOffsetMask + 1> OperatorSlots{{
    {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {}, {},  // 00h..07h
    {3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}, {}, {},  // 08h..0Fh
    {6, 0}, {7, 0}, {8, 0}, {6, 1}, {7, 1}, {8, 1}, {}, {},  // 10h..17h
    {},     {},     {},     {},     {},     {},     {}, {},  // 18h..1Fh
}};
}  // namespace

void FmSynth::Write(uint8_t reg, uint8_t value) {
  switch (reg & OperatorGroupMask) {
    case ModeAndMultipleGroup:
      return WriteOperator(reg, value, &FmSynth::WriteModeAndMultiple);
    case LevelGroup:
      return WriteOperator(reg, value, &FmSynth::WriteLevels);
    case AttackDecayGroup:
      return WriteOperator(reg, value, &FmSynth::WriteAttackDecay);
    case SustainReleaseGroup:
      return WriteOperator(reg, value, &FmSynth::WriteSustainRelease);
    case WaveformGroup:
      return WriteOperator(reg, value, &FmSynth::WriteWaveform);
    default:
      break;
  }
  if (reg == DepthRegister) return WriteDepth(value);
  switch (reg & ChannelGroupMask) {
    case FrequencyLowGroup:
      return WriteChannel(reg, value, &FmSynth::WriteFrequencyLow);
    case KeyOnBlockGroup:
      return WriteChannel(reg, value, &FmSynth::WriteKeyOnBlock);
    case FeedbackGroup:
      return WriteChannel(reg, value, &FmSynth::WriteFeedback);
    default:
      break;
  }
  if (reg == WaveformEnableRegister) waveform_select_ = value & 0x20;
  if (reg == NoteSelectRegister) WriteNoteSelect(value);
}

void FmSynth::WriteOperator(uint8_t reg, uint8_t value, OperatorWrite write) {
  const OperatorSlot slot = OperatorSlots[reg & OperatorOffsetMask];
  if (slot.channel < 0) return;
  Channel& ch = channels_[slot.channel];
  (this->*write)(ch, ch.op[slot.index], value);
}

void FmSynth::WriteChannel(uint8_t reg, uint8_t value, ChannelWrite write) {
  const int index = reg & ChannelIndexMask;
  if (index < FmChannelCount) (this->*write)(channels_[index], value);
}

// 20h: tremolo 80h, vibrato 40h, sustain 20h, key-scale rate 10h, multiple 0Fh.
void FmSynth::WriteModeAndMultiple(Channel& ch, Operator& op, uint8_t value) {
  op.tremolo = value & 0x80;
  op.vibrato = value & 0x40;
  op.sustained = value & 0x20;
  op.key_scale_rate = value & 0x10;
  op.doubled_multiple = fm::DoubledMultiple[value & 0x0F];
  UpdateOperator(ch, op);
}

// 40h: key-scale level C0h, total level 3Fh.
void FmSynth::WriteLevels(Channel& ch, Operator& op, uint8_t value) {
  op.key_scale_level = value >> 6;
  op.total_level = value & 0x3F;
  UpdateOperator(ch, op);
}

// 60h: attack F0h, decay 0Fh.
void FmSynth::WriteAttackDecay(Channel& ch, Operator& op, uint8_t value) {
  op.attack = value >> 4;
  op.decay = value & 0x0F;
  UpdateOperator(ch, op);
}

// 80h: sustain level F0h, release 0Fh.
void FmSynth::WriteSustainRelease(Channel& ch, Operator& op, uint8_t value) {
  op.sustain = value >> 4;
  op.release = value & 0x0F;
  UpdateOperator(ch, op);
}

// E0h: waveform 03h. Without waveform select the chip keeps the waveforms it has.
void FmSynth::WriteWaveform(Channel&, Operator& op, uint8_t value) {
  if (waveform_select_) op.waveform = value & 0x03;
}

// A0h: frequency number bits 0..7.
void FmSynth::WriteFrequencyLow(Channel& ch, uint8_t value) {
  ch.frequency_number = static_cast<uint16_t>((ch.frequency_number & 0x300) | value);
  UpdatePitch(ch);
}

// B0h: key-on 20h, block 1Ch, frequency number bits 8..9 in 03h.
void FmSynth::WriteKeyOnBlock(Channel& ch, uint8_t value) {
  ch.frequency_number = static_cast<uint16_t>((ch.frequency_number & 0xFF) | ((value & 0x03) << 8));
  ch.block = (value >> 2) & 0x07;
  UpdatePitch(ch);
  const bool key_on = value & 0x20;
  if (key_on && !ch.key_on) KeyOn(ch);
  if (!key_on && ch.key_on) KeyOff(ch);
  ch.key_on = key_on;
}

// C0h: feedback 0Eh, additive connection 01h.
void FmSynth::WriteFeedback(Channel& ch, uint8_t value) {
  ch.feedback = (value >> 1) & 0x07;
  ch.additive = value & 0x01;
}

// BDh: deep tremolo 80h, deep vibrato 40h.
void FmSynth::WriteDepth(uint8_t value) {
  deep_tremolo_ = value & 0x80;
  deep_vibrato_ = value & 0x40;
}

// 08h: note select 40h, which bit of the frequency number scales the rates.
void FmSynth::WriteNoteSelect(uint8_t value) {
  note_select_ = value & 0x40;
  for (Channel& ch : channels_) UpdatePitch(ch);
}

}  // namespace pc
