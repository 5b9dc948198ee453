#include "pc/audio/sound_mix.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pc/audio/sound_measure.h"

namespace pc {
namespace {

constexpr int Rate = 48000;

constexpr int64_t Ms(double ms) {
  return static_cast<int64_t>(ms * 1000);
}

// The game's tone voice on channel 8 as its register writes reach the chip.
void FmTone(std::vector<SoundEvent>& e, int64_t on_us, int64_t off_us, uint8_t a8, uint8_t b8) {
  const uint8_t voice[][2] = {{0x32, 0x01}, {0x52, 0x10}, {0x72, 0xF0}, {0x92, 0x77},
                              {0x35, 0x01}, {0x55, 0x00}, {0x75, 0xF0}, {0x95, 0x77}};
  for (const auto& rv : voice) e.push_back({on_us, SoundEventKind::FmWrite, rv[0], rv[1]});
  e.push_back({on_us, SoundEventKind::FmWrite, 0xA8, a8});
  e.push_back({on_us, SoundEventKind::FmWrite, 0xB8, b8});
  e.push_back({off_us, SoundEventKind::FmWrite, 0xB8, 0x00});
}

void SpeakerTone(std::vector<SoundEvent>& e, int64_t on_us, int64_t off_us, uint16_t divisor) {
  e.push_back({on_us, SoundEventKind::SpeakerDivisor, 0, divisor});
  e.push_back({on_us, SoundEventKind::SpeakerGate, 0, 3});
  e.push_back({off_us, SoundEventKind::SpeakerGate, 0, 0});
}

std::vector<int16_t> Render(const std::vector<SoundEvent>& events, double ms) {
  SoundMix mix(Rate);
  for (const SoundEvent& e : events) mix.Schedule(e);
  std::vector<int16_t> out(static_cast<size_t>(ms * Rate / 1000));
  mix.Render(out.data(), static_cast<int>(out.size()));
  return out;
}

std::vector<float> Window(const std::vector<int16_t>& s, double from_ms, double to_ms) {
  return measure::ToFloat(s, static_cast<size_t>(from_ms * Rate / 1000),
                          static_cast<size_t>(to_ms * Rate / 1000));
}

TEST(SoundMixTest, ChipPlays440HzAsItsFrequencyNumberGives) {
  std::vector<SoundEvent> e;
  FmTone(e, Ms(10), Ms(600), 0x41, 0x32);  // block 4, number 577
  const auto s = Render(e, 700);
  EXPECT_NEAR(measure::PitchHz(Window(s, 100, 500), Rate), 49716.0 * 577 / 65536, 0.2);
}

TEST(SoundMixTest, SpeakerPlaysTheTimersSquareWave) {
  std::vector<SoundEvent> e;
  SpeakerTone(e, Ms(10), Ms(600), 2711);
  const auto s = Render(e, 700);
  EXPECT_NEAR(measure::PitchHz(Window(s, 100, 500), Rate), 1193182.0 / 2711, 0.2);
}

TEST(SoundMixTest, ChipAttackIsImmediateAndTheLevelHoldsWhileKeyed) {
  std::vector<SoundEvent> e;
  FmTone(e, Ms(10), Ms(1010), 0x41, 0x32);
  const auto s = Render(e, 1100);
  EXPECT_LT(measure::Rms(Window(s, 0, 9.9)), 1e-4);
  const double first = measure::Rms(Window(s, 10.5, 20.5));
  const double held = measure::Rms(Window(s, 900, 910));
  EXPECT_GT(first, 0.1);
  EXPECT_NEAR(held / first, 1.0, 0.02);
}

// Key-off with block and frequency number cleared leaves the channel at 3 Hz while the
// envelope releases: the tone's pitch is gone at once; what stays is the chip's faint
// staircase of its ten-bit phase, far below the tone and dying away with the release.
TEST(SoundMixTest, KeyOffDropsThePitchOutOfHearingAtOnce) {
  std::vector<SoundEvent> e;
  FmTone(e, Ms(10), Ms(300), 0x41, 0x32);
  const auto s = Render(e, 1200);
  const double hz = 49716.0 * 577 / 65536;
  const double tone = measure::HarmonicLevel(Window(s, 200, 300), Rate, hz, 12);
  EXPECT_GT(tone, 0.1);
  EXPECT_LT(measure::HarmonicLevel(Window(s, 330, 430), Rate, hz, 12), tone / 100);
  const double audible = measure::AudibleRms(Window(s, 200, 300), Rate, 100);
  const double soon = measure::AudibleRms(Window(s, 330, 430), Rate, 100);
  const double later = measure::AudibleRms(Window(s, 1100, 1200), Rate, 100);
  EXPECT_LT(soon, audible / 15);
  EXPECT_LT(later, audible / 1000);
}

TEST(SoundMixTest, SpeakerFallsSilentAfterItsGateCloses) {
  std::vector<SoundEvent> e;
  SpeakerTone(e, Ms(10), Ms(300), 2711);
  const auto s = Render(e, 400);
  const double tone = measure::AudibleRms(Window(s, 200, 300), Rate);
  EXPECT_GT(tone, 0.05);
  EXPECT_LT(measure::AudibleRms(Window(s, 330, 400), Rate), tone / 1000);
}

TEST(SoundMixTest, ChipAndSpeakerSoundAboutEquallyLoud) {
  std::vector<SoundEvent> fm, speaker;
  FmTone(fm, 0, Ms(300), 0x41, 0x32);
  SpeakerTone(speaker, 0, Ms(300), 2711);
  const double fm_level = measure::Rms(Window(Render(fm, 300), 100, 300));
  const double speaker_level = measure::Rms(Window(Render(speaker, 300), 100, 300));
  EXPECT_NEAR(20 * std::log10(speaker_level / fm_level), 0.0, 4.0);
}

TEST(SoundMixTest, NineLoudChannelsStayBelowFullScale) {
  std::vector<SoundEvent> e;
  auto w = [&](uint8_t reg, uint8_t value) {
    e.push_back({0, SoundEventKind::FmWrite, reg, value});
  };
  for (int ch = 0; ch < 9; ++ch) {
    const int mod = (ch / 3) * 8 + ch % 3;
    for (int op : {mod, mod + 3}) {
      w(static_cast<uint8_t>(0x20 + op), 0x21);
      w(static_cast<uint8_t>(0x40 + op), 0x00);
      w(static_cast<uint8_t>(0x60 + op), 0xF0);
      w(static_cast<uint8_t>(0x80 + op), 0x0F);
    }
    w(static_cast<uint8_t>(0xC0 + ch), 0x01);  // additive: both operators at full level
    w(static_cast<uint8_t>(0xA0 + ch), 0x41);
    w(static_cast<uint8_t>(0xB0 + ch), 0x32);
  }
  const auto s = Render(e, 200);
  const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
  EXPECT_GT(*lo, -32767);
  EXPECT_LT(*hi, 32767);
  EXPECT_GT(*hi, 20000);
}

// However the device cuts the stream into buffers, it hears the same samples.
TEST(SoundMixTest, OutputDoesNotDependOnTheBufferSize) {
  std::vector<SoundEvent> e;
  e.push_back({0, SoundEventKind::FmWrite, 0xBD, 0xC0});  // deep tremolo and vibrato
  e.push_back({0, SoundEventKind::FmWrite, 0x35, 0xC1});
  FmTone(e, Ms(120), Ms(200), 0x41, 0x32);
  for (SoundEvent& event : e) {  // a quick release: the chip falls silent within a buffer
    if (event.reg == 0x92 || event.reg == 0x95) event.value = 0x7F;
  }
  SpeakerTone(e, Ms(150), Ms(260), 2711);
  FmTone(e, Ms(400), Ms(450), 0x41, 0x32);
  const auto whole = Render(e, 600);
  for (int buffer : {1, 7, 512, 4096}) {
    SoundMix mix(Rate);
    for (const SoundEvent& event : e) mix.Schedule(event);
    std::vector<int16_t> cut(whole.size());
    for (size_t done = 0; done < cut.size(); done += buffer) {
      mix.Render(&cut[done], static_cast<int>(std::min<size_t>(buffer, cut.size() - done)));
    }
    EXPECT_EQ(cut, whole) << buffer << " frames a buffer";
  }
}

// A fingerprint of every sample of a piece with chords on several chip channels, the speaker
// over them, an event that comes late and seconds of silence between (where the output's
// filter settles): faster ways of rendering must keep each sample exactly.
TEST(SoundMixTest, APieceRendersToExactlyItsRecordedSamples) {
  constexpr uint64_t RecordedFingerprint = 12657963124317850775u;
  constexpr int64_t PieceUs = 9'000'000;
  std::vector<SoundEvent> e;
  FmTone(e, Ms(100), Ms(700), 0x41, 0x32);
  SpeakerTone(e, Ms(300), Ms(900), 2711);
  SpeakerTone(e, Ms(4000), Ms(4040), 398);
  FmTone(e, Ms(4020), Ms(4500), 0x81, 0x2D);
  for (int ch = 0; ch < 3; ++ch) {  // a chord on channels 0..2, the voice in operator pairs
    for (int op : {ch, ch + 3}) {
      e.push_back({Ms(6000), SoundEventKind::FmWrite, static_cast<uint8_t>(0x20 + op), 0x01});
      e.push_back({Ms(6000), SoundEventKind::FmWrite, static_cast<uint8_t>(0x40 + op), 0x10});
      e.push_back({Ms(6000), SoundEventKind::FmWrite, static_cast<uint8_t>(0x60 + op), 0xF2});
      e.push_back({Ms(6000), SoundEventKind::FmWrite, static_cast<uint8_t>(0x80 + op), 0x45});
    }
    e.push_back({Ms(6000), SoundEventKind::FmWrite, static_cast<uint8_t>(0xA0 + ch),
                 static_cast<uint16_t>(0x41 + 0x30 * ch)});
    e.push_back(
        {Ms(6000 + 50 * ch), SoundEventKind::FmWrite, static_cast<uint8_t>(0xB0 + ch), 0x32});
    e.push_back({Ms(6800), SoundEventKind::FmWrite, static_cast<uint8_t>(0xB0 + ch), 0x12});
  }
  constexpr int64_t LateUs = Ms(6400);
  e.push_back({LateUs, SoundEventKind::FmWrite, 0xB1, 0x12});
  std::stable_sort(e.begin(), e.end(),
                   [](const SoundEvent& a, const SoundEvent& b) { return a.time_us < b.time_us; });
  SoundMix mix(Rate);
  std::vector<int16_t> buffer(512);
  uint64_t fingerprint = 0xcbf29ce484222325;  // 64-bit FNV-1a over the samples' bytes
  size_t next = 0;
  for (int64_t done = 0; done < PieceUs * Rate / 1'000'000; done += 512) {
    // Each event reaches the mix a buffer before its time; the late one 100 ms after it.
    const int64_t until_us = (done + 1024) * 1'000'000 / Rate;
    while (next < e.size() && e[next].time_us < until_us &&
           (e[next].time_us != LateUs || e[next].time_us + Ms(100) < until_us)) {
      mix.Schedule(e[next++]);
    }
    mix.Render(buffer.data(), 512);
    for (int16_t v : buffer) {
      for (int shift : {0, 8}) {
        fingerprint = (fingerprint ^ ((static_cast<uint16_t>(v) >> shift) & 0xFF)) * 0x100000001b3;
      }
    }
  }
  EXPECT_EQ(fingerprint, RecordedFingerprint);
}

}  // namespace
}  // namespace pc
