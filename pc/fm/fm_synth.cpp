#include "pc/fm/fm_synth.h"

#include <algorithm>
#include <cmath>

#include "pc/fm/fm_tables.h"

namespace pc {

namespace {
constexpr int EnvelopeSilent = 511;
constexpr int EnvelopeToLog = 3;        // 0.1875 dB envelope steps into 1/256-octave log steps
constexpr int SilentLevelLog = 0x1000;  // an attenuation this large sounds nothing
constexpr int PhaseFractionBits = 10;
constexpr int PhaseSteps = 1024;
constexpr int HalfPeriod = 512;
constexpr int QuarterPeriod = 256;
constexpr int ExponentImplicitOne = 0x400;

constexpr int TotalLevelStep = 4;       // 0.75 dB
constexpr int SustainLevelStep = 16;    // 3 dB
constexpr int SustainLevelLowest = 15;  // stands for 93 dB, not 45
constexpr int SustainLowestAttenuation = 31 * SustainLevelStep;
constexpr double EnvelopeStepDb = 0.1875;

constexpr int RateMax = 63;
constexpr int RateImmediateAttack = 60;
constexpr int RateStepsPerRegister = 4;
constexpr int RateCounterBits = 12;  // the slowest rates step once every 2^12 samples

// Tremolo: a triangle of 0..26 envelope steps (4.8 dB; 1.2 dB when shallow) at 3.7 Hz.
constexpr uint32_t TremoloSamplesPerStep = 64;
constexpr int TremoloSteps = 210;
constexpr int TremoloShallowShift = 2;
constexpr int TremoloStepsPerLevel = 4;
// Vibrato: eight steps at 6.1 Hz, up to 14 cents (7 when shallow) from the top bits of the
// frequency number.
constexpr uint32_t VibratoSamplesPerStep = 1024;
constexpr std::array<int, 8> VibratoShape{0, 1, 2, 1, 0, -1, -2, -1};
constexpr int VibratoNumberShift = 7;

constexpr int FeedbackShiftBase = 9;

constexpr int KeyScaleSettings = 4;
constexpr int Blocks = 8;
constexpr std::array<double, KeyScaleSettings> KeyScaleFactor{0.0, 1.0, 0.5, 2.0};

using KeyScaleTable = std::array<std::array<std::array<int, 16>, Blocks>, KeyScaleSettings>;
const KeyScaleTable& KeyScaleAttenuation() {
  static const KeyScaleTable table = [] {
    KeyScaleTable t{};
    for (int k = 0; k < KeyScaleSettings; ++k) {
      for (int block = 0; block < Blocks; ++block) {
        for (int top = 0; top < 16; ++top) {
          const double db = std::max(
              0.0, fm::KeyScaleLevelDb[top] - fm::KeyScaleDbPerBlock * (Blocks - 1 - block));
          t[k][block][top] = static_cast<int>(std::lround(db * KeyScaleFactor[k] / EnvelopeStepDb));
        }
      }
    }
    return t;
  }();
  return table;
}

using WaveTables = std::array<std::array<uint16_t, PhaseSteps>, 4>;
using LevelTable = std::array<int16_t, SilentLevelLog>;
constexpr uint16_t NegativeHalf = 0x8000;
constexpr uint16_t NoOutput = SilentLevelLog - 1;

const WaveTables& Waves() {
  static const WaveTables table = [] {
    WaveTables t{};
    for (int index = 0; index < PhaseSteps; ++index) {
      const bool second_half = index & HalfPeriod;
      const int quarter =
          (index & QuarterPeriod) ? ~index & (QuarterPeriod - 1) : index & (QuarterPeriod - 1);
      const uint16_t log = fm::LogSine()[quarter];
      t[0][index] = second_half ? static_cast<uint16_t>(log | NegativeHalf) : log;  // sine
      t[1][index] = second_half ? NoOutput : log;                                   // half sine
      t[2][index] = log;  // both halves upwards
      t[3][index] = (index & QuarterPeriod) ? NoOutput : fm::LogSine()[index & (QuarterPeriod - 1)];
    }
    return t;
  }();
  return table;
}

const LevelTable& Levels() {
  static const LevelTable table = [] {
    LevelTable t{};
    for (int level = 0; level < SilentLevelLog; ++level) {
      t[level] = static_cast<int16_t>(
          ((fm::Exponent()[~level & 0xFF] | ExponentImplicitOne) << 1) >> (level >> 8));
    }
    return t;
  }();
  return table;
}
}  // namespace

FmSynth::FmSynth() : waves_(Waves()), levels_(Levels()) {
  KeyScaleAttenuation();
  for (Channel& ch : channels_) {
    for (Operator& op : ch.op) op.envelope = EnvelopeSilent;
    UpdatePitch(ch);
  }
}

bool FmSynth::Silent() const {
  return std::all_of(channels_.begin(), channels_.end(), [](const Channel& ch) {
    return ch.op[0].stage == Stage::Off && ch.op[1].stage == Stage::Off;
  });
}

void FmSynth::UpdateRates(const Channel& ch, Operator& op) const {
  const int number_bit = note_select_ ? (ch.frequency_number >> 8) & 1 : ch.frequency_number >> 9;
  const int key_scale_number = ch.block * 2 + number_bit;
  const int offset = op.key_scale_rate ? key_scale_number : key_scale_number >> 2;
  auto rate = [offset](int r) {
    return static_cast<uint8_t>(r == 0 ? 0 : std::min(RateMax, r * RateStepsPerRegister + offset));
  };
  op.attack_rate = rate(op.attack);
  op.decay_rate = rate(op.decay);
  op.release_rate = rate(op.release);
  op.fixed_attenuation =
      op.total_level * TotalLevelStep +
      KeyScaleAttenuation()[op.key_scale_level][ch.block][ch.frequency_number >> 6];
  op.sustain_attenuation =
      op.sustain == SustainLevelLowest ? SustainLowestAttenuation : op.sustain * SustainLevelStep;
}

int FmSynth::VibratoOffset(uint16_t frequency_number) const {
  const int depth = frequency_number >> VibratoNumberShift;
  return (depth * VibratoShape[vibrato_position_]) >> (deep_vibrato_ ? 1 : 2);
}

void FmSynth::UpdateIncrement(const Channel& ch, Operator& op) const {
  int number = ch.frequency_number;
  if (op.vibrato) number += VibratoOffset(ch.frequency_number);
  op.increment = ((static_cast<uint32_t>(number) << ch.block) * op.doubled_multiple) >> 1;
}

void FmSynth::UpdateOperator(const Channel& ch, Operator& op) const {
  UpdateRates(ch, op);
  UpdateIncrement(ch, op);
}

void FmSynth::UpdatePitch(Channel& ch) {
  for (Operator& op : ch.op) UpdateOperator(ch, op);
}

void FmSynth::KeyOn(Channel& ch) {
  for (Operator& op : ch.op) {
    op.phase = 0;
    op.stage = Stage::Attack;
    if (op.attack_rate >= RateImmediateAttack) {
      op.envelope = 0;
      op.stage = Stage::Decay;
    }
  }
}

void FmSynth::KeyOff(Channel& ch) {
  for (Operator& op : ch.op) {
    if (op.stage != Stage::Off) op.stage = Stage::Release;
  }
}

// How far the envelope moves this sample at an effective rate: the slow rates step once
// every 2^(12 - rate / 4) samples, the fast ones several steps every sample; the two low bits
// of the rate choose how many of every eight steps count.
int FmSynth::EnvelopeIncrement(int rate, uint32_t counter) {
  if (rate == 0) return 0;
  const int high = rate >> 2, low = rate & 3;
  if (high < RateCounterBits) {
    const int shift = RateCounterBits - high;
    if (counter & ((1u << shift) - 1)) return 0;
    return fm::EnvelopeSteps[low][(counter >> shift) & 7];
  }
  return fm::EnvelopeSteps[low][counter & 7] << (high - RateCounterBits);
}

void FmSynth::StepEnvelope(Operator& op, uint32_t counter) {
  switch (op.stage) {
    case Stage::Attack: {
      if (op.attack_rate >= RateImmediateAttack) {
        op.envelope = 0;
      } else if (const int inc = EnvelopeIncrement(op.attack_rate, counter)) {
        // The attack closes in on full level by an eighth of the distance per step.
        op.envelope += ((-op.envelope - 1) * inc) >> 3;
      }
      if (op.envelope <= 0) {
        op.envelope = 0;
        op.stage = Stage::Decay;
      }
      return;
    }
    case Stage::Decay:
      op.envelope += EnvelopeIncrement(op.decay_rate, counter);
      if (op.envelope >= op.sustain_attenuation) op.stage = Stage::Sustain;
      break;
    case Stage::Sustain:
      if (!op.sustained) op.envelope += EnvelopeIncrement(op.release_rate, counter);
      break;
    case Stage::Release:
      op.envelope += EnvelopeIncrement(op.release_rate, counter);
      break;
    case Stage::Off:
      return;
  }
  if (op.envelope >= EnvelopeSilent) {
    op.envelope = EnvelopeSilent;
    if (op.stage != Stage::Decay) op.stage = Stage::Off;
  }
}

// One operator's level for a phase (in 1/1024 of a period) and an attenuation in envelope
// steps: the waveform's log-sine plus the attenuation, turned back by the exponent table.
int FmSynth::Level(const uint16_t* wave_table, int phase_in, int attenuation) const {
  const uint16_t wave = wave_table[phase_in & (PhaseSteps - 1)];
  const int level =
      (wave & ~NegativeHalf) + (std::min(attenuation, EnvelopeSilent) << EnvelopeToLog);
  const int out = levels_[std::min(level, SilentLevelLog - 1)];
  const int negative = wave >> 15;  // the sign without a branch
  return (out ^ -negative) + negative;
}

// The low-frequency oscillators at sample `counter`: tremolo moves every 64 samples,
// vibrato every 1024.
void FmSynth::UpdateLfos(uint32_t counter) {
  if (counter % TremoloSamplesPerStep == 0) MoveTremolo(counter);
  if (counter % VibratoSamplesPerStep == 0) MoveVibrato(counter);
}

void FmSynth::MoveTremolo(uint32_t counter) {
  const int position = static_cast<int>((counter / TremoloSamplesPerStep) % TremoloSteps);
  const int steps = position < TremoloSteps / 2 ? position : TremoloSteps - 1 - position;
  tremolo_attenuation_ = steps / TremoloStepsPerLevel;
  if (!deep_tremolo_) tremolo_attenuation_ >>= TremoloShallowShift;
}

void FmSynth::MoveVibrato(uint32_t counter) {
  vibrato_position_ = static_cast<int>((counter / VibratoSamplesPerStep) % VibratoShape.size());
  for (Channel& ch : channels_) {
    for (Operator& op : ch.op) {
      if (op.vibrato) UpdateIncrement(ch, op);
    }
  }
}

void FmSynth::Rest(int count) {
  if (count <= 0) return;
  const uint32_t before = sample_counter_;
  sample_counter_ += static_cast<uint32_t>(count);
  // Where the oscillators' last step within the rest put them.
  const uint32_t now = sample_counter_;
  if (now / TremoloSamplesPerStep != before / TremoloSamplesPerStep) {
    MoveTremolo(now - now % TremoloSamplesPerStep);
  }
  if (now / VibratoSamplesPerStep != before / VibratoSamplesPerStep) {
    MoveVibrato(now - now % VibratoSamplesPerStep);
  }
}

// The sounding channels over a run of samples in which the oscillators stand still; `counter`
// is the first sample's. Within a channel each look-up waits on the one before; stepping the
// channels side by side, a sample at a time, lets the processor overlap them.
void FmSynth::RenderChannels(Channel* const* sounding, int n, int32_t* sum, int count,
                             uint32_t counter) const {
  struct Voice {
    Operator* mod;
    Operator* car;
    const uint16_t* mod_wave;
    const uint16_t* car_wave;
    int mod_base, car_base, feedback_shift;  // attenuation besides the envelope
    bool feedback, additive;
    int history0, history1;
    uint32_t mod_phase, car_phase;
  };
  std::array<Voice, FmChannelCount> voices;
  for (int i = 0; i < n; ++i) {
    Channel& ch = *sounding[i];
    voices[i] = {&ch.op[0],
                 &ch.op[1],
                 waves_[ch.op[0].waveform].data(),
                 waves_[ch.op[1].waveform].data(),
                 ch.op[0].fixed_attenuation + (ch.op[0].tremolo ? tremolo_attenuation_ : 0),
                 ch.op[1].fixed_attenuation + (ch.op[1].tremolo ? tremolo_attenuation_ : 0),
                 FeedbackShiftBase - ch.feedback,
                 ch.feedback != 0,
                 ch.additive,
                 ch.modulator_history[0],
                 ch.modulator_history[1],
                 ch.op[0].phase,
                 ch.op[1].phase};
  }
  std::array<int32_t, TremoloSamplesPerStep> own{};  // no alias of the operators' state
  for (int s = 0; s < count; ++s) {
    const uint32_t now = counter + static_cast<uint32_t>(s);
    int32_t total = 0;
    for (int i = 0; i < n; ++i) {
      Voice& v = voices[i];
      StepEnvelope(*v.mod, now);
      StepEnvelope(*v.car, now);
      const int feedback = v.feedback ? (v.history0 + v.history1) >> v.feedback_shift : 0;
      const int m = Level(v.mod_wave, static_cast<int>(v.mod_phase >> PhaseFractionBits) + feedback,
                          v.mod->envelope + v.mod_base);
      v.history1 = v.history0;
      v.history0 = m;
      const int c = Level(v.car_wave,
                          static_cast<int>(v.car_phase >> PhaseFractionBits) + (v.additive ? 0 : m),
                          v.car->envelope + v.car_base);
      v.mod_phase += v.mod->increment;
      v.car_phase += v.car->increment;
      total += v.additive ? m + c : c;
    }
    own[s] = total;
  }
  for (int s = 0; s < count; ++s) sum[s] += own[s];
  for (int i = 0; i < n; ++i) {
    Channel& ch = *sounding[i];
    ch.op[0].phase = voices[i].mod_phase;
    ch.op[1].phase = voices[i].car_phase;
    ch.modulator_history = {voices[i].history0, voices[i].history1};
  }
}

void FmSynth::Generate(int32_t* out, int count) {
  while (count > 0) {
    const uint32_t counter = sample_counter_ + 1;
    UpdateLfos(counter);
    const int run = std::min<int>(
        count, static_cast<int>(TremoloSamplesPerStep - counter % TremoloSamplesPerStep));
    std::array<int32_t, TremoloSamplesPerStep> sum{};
    std::array<Channel*, FmChannelCount> sounding;
    int n = 0;
    for (Channel& ch : channels_) {
      if (ch.op[0].stage != Stage::Off || ch.op[1].stage != Stage::Off) sounding[n++] = &ch;
    }
    RenderChannels(sounding.data(), n, sum.data(), run, counter);
    std::copy(sum.begin(), sum.begin() + run, out);
    out += run;
    count -= run;
    sample_counter_ += static_cast<uint32_t>(run);
  }
}

}  // namespace pc
