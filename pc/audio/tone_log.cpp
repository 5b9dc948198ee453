#include "pc/audio/tone_log.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/fm/fm_synth.h"
#include "pc/speaker/speaker.h"

namespace pc {

namespace {
constexpr uint8_t FrequencyLowRegisters = 0xA0;
constexpr uint8_t KeyBlockRegisters = 0xB0;
constexpr uint8_t KeyOnBit = 0x20;
constexpr int FrequencyNumberBits = 20;
constexpr uint16_t SpeakerGateBothBits = 0x03;
}  // namespace

double FmChannelHz(int frequency_number, int block) {
  return static_cast<double>(FmSampleRateHz) * frequency_number /
         static_cast<double>(1 << (FrequencyNumberBits - block));
}

void ToneTracker::Start(Sounding& s, int64_t at, const char* device, double hz) {
  s.on = true;
  s.tone = Tone{at, ToneStillSounding, device, hz};
}

void ToneTracker::End(Sounding& s, int64_t at) {
  if (!s.on) return;
  s.on = false;
  s.tone.end_us = at;
  // After every ended tone that started no later: ties keep the order of their ends.
  const auto place =
      std::upper_bound(ended_.begin(), ended_.end(), s.tone.start_us,
                       [](int64_t start, const Tone& t) { return start < t.start_us; });
  ended_.insert(place, s.tone);
}

// An ended tone is settled once no tone still sounding started before it.
void ToneTracker::HandOnSettled() {
  int64_t first_sounding = INT64_MAX;
  for (const Sounding& s : channels_) {
    if (s.on) first_sounding = std::min(first_sounding, s.tone.start_us);
  }
  if (speaker_.on) first_sounding = std::min(first_sounding, speaker_.tone.start_us);
  size_t settled = 0;
  while (settled < ended_.size() && ended_[settled].start_us <= first_sounding) {
    sink_(ended_[settled]);
    ++settled;
  }
  ended_.erase(ended_.begin(), ended_.begin() + static_cast<std::ptrdiff_t>(settled));
}

void ToneTracker::Add(const SoundEvent& e) {
  switch (e.kind) {
    case SoundEventKind::FmWrite: {
      const int ch_low = e.reg - FrequencyLowRegisters;
      const int ch_key = e.reg - KeyBlockRegisters;
      if (ch_low >= 0 && ch_low < FmChannels) {
        frequency_low_[ch_low] = static_cast<uint8_t>(e.value);
      } else if (ch_key >= 0 && ch_key < FmChannels) {
        const bool key_on = (e.value & KeyOnBit) != 0;
        Sounding& s = channels_[ch_key];
        if (key_on && !s.on) {
          const int number = ((e.value & 0x03) << 8) | frequency_low_[ch_key];
          const int block = (e.value >> 2) & 0x07;
          Start(s, e.time_us, "fm", FmChannelHz(number, block));
        } else if (!key_on) {
          End(s, e.time_us);
        }
      }
      break;
    }
    case SoundEventKind::SpeakerDivisor:
      divisor_ = e.value;
      break;
    case SoundEventKind::SpeakerGate: {
      const bool on = (e.value & SpeakerGateBothBits) == SpeakerGateBothBits;
      if (on && !speaker_.on) {
        Start(speaker_, e.time_us, "speaker", SpeakerHz(divisor_));
      } else if (!on) {
        End(speaker_, e.time_us);
      }
      break;
    }
  }
  HandOnSettled();
}

void ToneTracker::Finish() {
  // Still sounding: they end in channel order, the speaker last, and stay open.
  auto leave_open = [this](Sounding& s) { End(s, ToneStillSounding); };
  for (Sounding& s : channels_) leave_open(s);
  leave_open(speaker_);
  HandOnSettled();
}

std::vector<Tone> ToneLog(const std::vector<SoundEvent>& events, int64_t end_us) {
  std::vector<Tone> tones;
  ToneTracker tracker([&tones](const Tone& t) { tones.push_back(t); });
  for (const SoundEvent& e : events) {
    if (e.time_us > end_us) break;
    tracker.Add(e);
  }
  tracker.Finish();
  return tones;
}

}  // namespace pc
