#include "pc/audio/tone_log.h"

#include <algorithm>
#include <array>

#include "pc/fm/fm_synth.h"
#include "pc/speaker/speaker.h"

namespace pc {

namespace {
constexpr int FmChannels = 9;
constexpr uint8_t FrequencyLowRegisters = 0xA0;
constexpr uint8_t KeyBlockRegisters = 0xB0;
constexpr uint8_t KeyOnBit = 0x20;
constexpr int FrequencyNumberBits = 20;
constexpr uint16_t SpeakerGateBothBits = 0x03;

struct Sounding {
  bool on = false;
  Tone tone;
};
}  // namespace

double FmChannelHz(int frequency_number, int block) {
  return static_cast<double>(FmSampleRateHz) * frequency_number /
         static_cast<double>(1 << (FrequencyNumberBits - block));
}

std::vector<Tone> ToneLog(const std::vector<SoundEvent>& events, int64_t end_us) {
  std::vector<Tone> tones;
  std::array<uint8_t, FmChannels> frequency_low{};
  std::array<Sounding, FmChannels> channels;
  Sounding speaker;
  uint16_t divisor = 0;

  auto finish = [&](Sounding& s, int64_t at) {
    if (!s.on) return;
    s.on = false;
    s.tone.end_us = at;
    tones.push_back(s.tone);
  };
  auto start = [](Sounding& s, int64_t at, const char* device, double hz) {
    s.on = true;
    s.tone = Tone{at, ToneStillSounding, device, hz};
  };

  for (const SoundEvent& e : events) {
    if (e.time_us > end_us) break;
    switch (e.kind) {
      case SoundEventKind::FmWrite: {
        const int ch_low = e.reg - FrequencyLowRegisters;
        const int ch_key = e.reg - KeyBlockRegisters;
        if (ch_low >= 0 && ch_low < FmChannels) {
          frequency_low[ch_low] = static_cast<uint8_t>(e.value);
        } else if (ch_key >= 0 && ch_key < FmChannels) {
          const bool key_on = (e.value & KeyOnBit) != 0;
          Sounding& s = channels[ch_key];
          if (key_on && !s.on) {
            const int number = ((e.value & 0x03) << 8) | frequency_low[ch_key];
            const int block = (e.value >> 2) & 0x07;
            start(s, e.time_us, "fm", FmChannelHz(number, block));
          } else if (!key_on) {
            finish(s, e.time_us);
          }
        }
        break;
      }
      case SoundEventKind::SpeakerDivisor:
        divisor = e.value;
        break;
      case SoundEventKind::SpeakerGate: {
        const bool on = (e.value & SpeakerGateBothBits) == SpeakerGateBothBits;
        if (on && !speaker.on) {
          start(speaker, e.time_us, "speaker", SpeakerHz(divisor));
        } else if (!on) {
          finish(speaker, e.time_us);
        }
        break;
      }
    }
  }
  for (Sounding& s : channels) {
    if (s.on) tones.push_back(s.tone);
  }
  if (speaker.on) tones.push_back(speaker.tone);
  std::stable_sort(tones.begin(), tones.end(),
                   [](const Tone& a, const Tone& b) { return a.start_us < b.start_us; });
  return tones;
}

}  // namespace pc
