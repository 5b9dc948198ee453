// Sound synthesis of the FM chip: nine two-operator channels at the chip's own rate, as the
// public register documentation describes the chip.
//
// References:
// - Yamaha YM3812 (OPL2) application manual: operators, envelope, key scaling, tremolo and
//   vibrato, connection and feedback, waveform select
// - the published readings of the chip's die: the envelope generator's rate counter and the
//   phase generator's steps
//
// Each operator is a phase generator (frequency number and block of its channel, times its
// frequency multiple), an envelope generator (attack, decay to the sustain level, sustain or
// release, at the chip's rate table with key-scale rate) and a sine from the log-sine and
// exponent tables, attenuated by envelope, total level, key-scale level and tremolo. The
// first operator of a channel (the modulator) either modulates the second's phase or is
// added to it, and can feed back into itself. Rhythm mode is not modelled: the nine channels
// always play as melodic voices.
//
// Registers (operator groups at offsets 00h..15h, channel groups at 0..8):
//   01h bit 5 waveform select enable; 08h bit 6 note select (which bit scales rates);
//   20h+ tremolo 80h, vibrato 40h, sustain 20h, key-scale rate 10h, multiple 0Fh;
//   40h+ key-scale level C0h, total level 3Fh (0.75 dB); 60h+ attack F0h, decay 0Fh;
//   80h+ sustain level F0h (3 dB), release 0Fh; A0h+ frequency number bits 0..7;
//   B0h+ key-on 20h, block 1Ch, frequency number bits 8..9 in 03h; BDh deep tremolo 80h,
//   deep vibrato 40h; C0h+ feedback 0Eh, additive connection 01h; E0h+ waveform 03h.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// The chip's output rate: its 3579545 Hz clock divided by 72.
inline constexpr int FmSampleRateHz = 49716;
// The largest level one operator reaches; a channel in additive connection reaches twice it.
inline constexpr int FmOperatorFullScale = 4084;
inline constexpr int FmChannelCount = 9;

class FmSynth {
 public:
  FmSynth();

  void Write(uint8_t reg, uint8_t value);
  // Writes `count` samples, each the sum of the nine channels.
  void Generate(int32_t* out, int count);
  // True while no operator sounds, so that a caller may let the samples pass with Rest.
  bool Silent() const;
  // Lets `count` silent samples pass: the low-frequency oscillators run on as in Generate.
  void Rest(int count);

 private:
  enum class Stage : uint8_t { Attack, Decay, Sustain, Release, Off };

  struct Operator {
    uint32_t phase = 0;  // 2^20 steps a period; the sine reads the top ten bits
    uint32_t increment = 0;
    int envelope = 0;  // attenuation, 0 loudest .. EnvelopeSilent, in 0.1875 dB
    Stage stage = Stage::Off;
    bool tremolo = false, vibrato = false, sustained = false, key_scale_rate = false;
    uint8_t doubled_multiple = 1, key_scale_level = 0, total_level = 0;
    uint8_t attack = 0, decay = 0, sustain = 0, release = 0, waveform = 0;
    // Derived from the registers and the channel's pitch.
    int fixed_attenuation = 0;  // total level and key-scale level
    int sustain_attenuation = 0;
    uint8_t attack_rate = 0, decay_rate = 0, release_rate = 0;  // 0..63
  };

  struct Channel {
    std::array<Operator, 2> op;
    uint16_t frequency_number = 0;
    uint8_t block = 0;
    bool key_on = false;
    uint8_t feedback = 0;
    bool additive = false;
    std::array<int, 2> modulator_history{};
  };

  // Register writes (fm_registers.cpp): an operator group's offset or a channel group's
  // index chooses what one group's function sets.
  using OperatorWrite = void (FmSynth::*)(Channel&, Operator&, uint8_t);
  using ChannelWrite = void (FmSynth::*)(Channel&, uint8_t);
  void WriteOperator(uint8_t reg, uint8_t value, OperatorWrite write);
  void WriteChannel(uint8_t reg, uint8_t value, ChannelWrite write);
  void WriteModeAndMultiple(Channel& ch, Operator& op, uint8_t value);
  void WriteLevels(Channel& ch, Operator& op, uint8_t value);
  void WriteAttackDecay(Channel& ch, Operator& op, uint8_t value);
  void WriteSustainRelease(Channel& ch, Operator& op, uint8_t value);
  void WriteWaveform(Channel& ch, Operator& op, uint8_t value);
  void WriteFrequencyLow(Channel& ch, uint8_t value);
  void WriteKeyOnBlock(Channel& ch, uint8_t value);
  void WriteFeedback(Channel& ch, uint8_t value);
  void WriteDepth(uint8_t value);
  void WriteNoteSelect(uint8_t value);

  void UpdateOperator(const Channel& ch, Operator& op) const;
  void UpdatePitch(Channel& ch);
  void UpdateRates(const Channel& ch, Operator& op) const;
  void UpdateIncrement(const Channel& ch, Operator& op) const;
  void KeyOn(Channel& ch);
  void KeyOff(Channel& ch);
  static int EnvelopeIncrement(int rate, uint32_t counter);
  static void StepEnvelope(Operator& op, uint32_t counter);
  int Level(const uint16_t* wave_table, int phase_in, int attenuation) const;
  int VibratoOffset(uint16_t frequency_number) const;
  void UpdateLfos(uint32_t counter);
  void MoveTremolo(uint32_t counter);
  void MoveVibrato(uint32_t counter);
  void RenderChannels(Channel* const* sounding, int n, int32_t* sum, int count,
                      uint32_t counter) const;

  // The waveforms' log-sine for every phase step (bit 15: the negative half) and the level
  // for every attenuation: the chip's two tables, unfolded once so that a sample costs two
  // look-ups.
  const std::array<std::array<uint16_t, 1024>, 4>& waves_;
  const std::array<int16_t, 4096>& levels_;
  std::array<Channel, FmChannelCount> channels_;
  uint32_t sample_counter_ = 0;
  int vibrato_position_ = 0;
  int tremolo_attenuation_ = 0;
  bool waveform_select_ = false;
  bool note_select_ = false;
  bool deep_tremolo_ = false;
  bool deep_vibrato_ = false;
};

}  // namespace pc
