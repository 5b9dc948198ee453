// The real host's stream against a device whose clock drifts from the machine's and that takes
// its buffers one, two or four at a time: every 5 ms tick keeps its length and its spacing.
#include "pc/audio/audio_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "pc/clock/manual_clock.h"

namespace pc {
namespace {

constexpr int Rate = 48000;
constexpr int BufferFrames = 512;
constexpr int64_t TickUs = 5'000;
constexpr int64_t TickSpacingUs = 90'000;
constexpr int64_t FirstTickUs = 500'000;
constexpr uint16_t TickDivisor = 398;  // 3 kHz
constexpr double ToleranceMs = 0.1;

void Tick(SoundListener& to, int64_t on_us, uint8_t gate) {
  if (gate) to.OnSoundEvent({on_us, SoundEventKind::SpeakerDivisor, 0, TickDivisor});
  to.OnSoundEvent({on_us, SoundEventKind::SpeakerGate, 0, gate});
}

struct Pulse {
  double start_ms, length_ms;
};

// The ticks in a stream: runs of samples above a third of the loudest, a run ending where the
// signal stays below for a millisecond.
std::vector<Pulse> Pulses(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
  const int threshold = peak / 3;
  constexpr size_t Gap = Rate / 1000;
  std::vector<Pulse> pulses;
  size_t first = 0, last = 0;
  bool in = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(int{s[i]}) < threshold) continue;
    if (in && i - last > Gap) {
      pulses.push_back({first * 1000.0 / Rate, (last + 1 - first) * 1000.0 / Rate});
      in = false;
    }
    if (!in) first = i;
    in = true;
    last = i;
  }
  if (in) pulses.push_back({first * 1000.0 / Rate, (last + 1 - first) * 1000.0 / Rate});
  return pulses;
}

// The tick as the mix renders it with every event in time: what each tick should measure.
double ReferenceLengthMs() {
  SoundMix mix(Rate);
  struct Scheduler : SoundListener {
    SoundMix* m;
    void OnSoundEvent(const SoundEvent& e) override { m->Schedule(e); }
  } to;
  to.m = &mix;
  Tick(to, 10'000, 3);
  Tick(to, 10'000 + TickUs, 0);
  std::vector<int16_t> s(Rate / 10);
  mix.Render(s.data(), static_cast<int>(s.size()));
  return Pulses(s).at(0).length_ms;
}

struct Device {
  const char* name;
  double drift_ppm;     // how much faster than the machine the device takes samples
  int buffers_at_once;  // callbacks that come together
};

void PrintTo(const Device& d, std::ostream* os) {
  *os << d.name;
}

class AudioStreamTest : public ::testing::TestWithParam<Device> {};

TEST_P(AudioStreamTest, EveryTickKeepsItsLengthAndSpacingOver200Seconds) {
  const Device d = GetParam();
  constexpr int64_t RunUs = 200'000'000;
  ManualClock clock;
  AudioStream stream(clock, Rate);
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(RunUs) * Rate / 1'000'000 * 11 / 10);

  // Callbacks come when the device has used up the buffers before: on its own clock.
  const double group_us =
      1e6 * BufferFrames * d.buffers_at_once / (Rate * (1 + d.drift_ppm * 1e-6));
  int64_t groups = 0;
  int64_t next_tick = FirstTickUs;
  bool tick_on = false;
  std::vector<int16_t> buffer(BufferFrames);
  while (clock.NowUs() < RunUs) {
    const auto next_group = static_cast<int64_t>(std::llround(groups * group_us));
    if (next_tick <= next_group) {
      clock.Advance(next_tick - clock.NowUs());
      Tick(stream, next_tick, tick_on ? 0 : 3);
      next_tick += tick_on ? TickSpacingUs - TickUs : TickUs;
      tick_on = !tick_on;
      continue;
    }
    clock.Advance(next_group - clock.NowUs());
    for (int i = 0; i < d.buffers_at_once; ++i) {
      stream.Render(buffer.data(), BufferFrames);
      out.insert(out.end(), buffer.begin(), buffer.end());
    }
    ++groups;
  }

  const double reference_ms = ReferenceLengthMs();
  const std::vector<Pulse> pulses = Pulses(out);
  const auto expected = static_cast<size_t>((RunUs - FirstTickUs) / TickSpacingUs);
  ASSERT_GE(pulses.size(), expected - 1);
  ASSERT_LE(pulses.size(), expected + 1);
  int wrong_length = 0, wrong_spacing = 0;
  double worst_length = 0, worst_spacing = 0;
  for (size_t i = 0; i < pulses.size(); ++i) {
    const double length_error = std::abs(pulses[i].length_ms - reference_ms);
    worst_length = std::max(worst_length, length_error);
    wrong_length += length_error > ToleranceMs;
    if (i == 0) continue;
    const double spacing_error =
        std::abs(pulses[i].start_ms - pulses[i - 1].start_ms - TickSpacingUs / 1000.0);
    worst_spacing = std::max(worst_spacing, spacing_error);
    wrong_spacing += spacing_error > ToleranceMs;
  }
  EXPECT_EQ(wrong_length, 0) << "worst length error " << worst_length << " ms";
  EXPECT_EQ(wrong_spacing, 0) << "worst spacing error " << worst_spacing << " ms";
  std::printf("%-16s %zu ticks, worst length error %.3f ms, worst spacing error %.3f ms\n", d.name,
              pulses.size(), worst_length, worst_spacing);
}

// A device that sleeps through silence: the stream asks for sleep after the stretch of silence
// (not while the game sounds), wakes at the game's next event, and plays the first tone after
// it whole though the device took a while to open.
TEST(AudioStreamSleep, AsksForSleepAfterSilenceAndPlaysTheFirstToneAfterItWhole) {
  constexpr int64_t ToneUs = 40'000;
  constexpr int64_t OpeningUs = 30'000;  // how long the device takes to open again
  ManualClock clock;
  AudioStream stream(clock, Rate);
  int asked = 0;
  stream.SetWakeHost([&] { ++asked; });
  const double buffer_us = 1e6 * BufferFrames / Rate;
  std::vector<int16_t> buffer(BufferFrames);
  // The device's callbacks from `start_us` until `until` holds, each at its time; the samples
  // kept in `out`.
  auto play = [&](int64_t start_us, std::vector<int16_t>& out, auto until) {
    for (int n = 0; !until(); ++n) {
      clock.Advance(start_us + std::llround(n * buffer_us) - clock.NowUs());
      stream.Render(buffer.data(), BufferFrames);
      out.insert(out.end(), buffer.begin(), buffer.end());
    }
  };
  auto tone = [&](int64_t on_us, int64_t length_us) {
    Tick(stream, on_us, 3);
    Tick(stream, on_us + length_us, 0);
  };

  std::vector<int16_t> before;
  tone(FirstTickUs, ToneUs);  // queued ahead: the stream starts before it
  play(0, before, [&] { return asked > 0; });
  const int64_t asked_at = clock.NowUs();
  EXPECT_GE(asked_at, FirstTickUs + ToneUs + AudioStream::SilenceBeforeSleepUs);
  EXPECT_LT(asked_at, FirstTickUs + ToneUs + AudioStream::SilenceBeforeSleepUs + 200'000);
  // The game sounded after the ask: no sleep, and none once the stream has taken the event.
  tone(asked_at, ToneUs);
  EXPECT_FALSE(stream.Sleep());
  play(asked_at + 5'000, before, [&] { return clock.NowUs() > asked_at + 500'000; });
  EXPECT_FALSE(stream.Sleep());
  play(clock.NowUs() + 5'000, before, [&] { return asked > 1; });
  const int64_t latency_us = stream.LatencyUs();
  ASSERT_TRUE(stream.Sleep());
  EXPECT_FALSE(stream.WantsToWake());

  // Asleep for ten seconds; then the game sounds, and asks the host once.
  const int64_t on_us = clock.NowUs() + 10'000'000;
  clock.Advance(on_us - clock.NowUs());
  Tick(stream, on_us, 3);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(stream.WantsToWake());
  stream.WakeUp();
  std::vector<int16_t> after;
  bool off_sent = false;
  play(on_us + OpeningUs, after, [&] {
    if (!off_sent && clock.NowUs() >= on_us + ToneUs) {
      Tick(stream, on_us + ToneUs, 0);
      off_sent = true;
    }
    return clock.NowUs() > on_us + 500'000;
  });
  EXPECT_EQ(asked, 3);
  const std::vector<Pulse> pulses = Pulses(after);
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_NEAR(pulses[0].length_ms, Pulses(before).at(0).length_ms, ToleranceMs);
  const double heard_after_ms = OpeningUs / 1000.0 + pulses[0].start_ms;
  EXPECT_LE(heard_after_ms, (OpeningUs + latency_us) / 1000.0 + ToleranceMs);
  // Once the tone is over, the stream takes up its usual latency again.
  EXPECT_NEAR(stream.LatencyUs(), latency_us, 1'000);
}

// A device that stalls for 50 ms in the middle of a tone: the stream moves forward only in the
// silence after it, so the tone keeps its length and the latency comes back.
TEST(AudioStreamSleep, AShortStallLeavesTheToneWholeAndTheSilenceTakesUpTheLatency) {
  constexpr int64_t ToneUs = 1'000'000;  // it sounds on past the callbacks the stall is seen in
  constexpr int64_t StallAtUs = FirstTickUs + 100'000, StallUs = 50'000;
  ManualClock clock;
  AudioStream stream(clock, Rate);
  Tick(stream, FirstTickUs, 3);
  Tick(stream, FirstTickUs + ToneUs, 0);
  const double buffer_us = 1e6 * BufferFrames / Rate;
  std::vector<int16_t> out, buffer(BufferFrames);
  int64_t latency_before = 0;
  for (int n = 0; clock.NowUs() < FirstTickUs + ToneUs + 1'000'000; ++n) {
    int64_t at = std::llround(n * buffer_us);
    if (at >= StallAtUs) at += StallUs;
    clock.Advance(at - clock.NowUs());
    if (at < StallAtUs) latency_before = stream.LatencyUs();
    stream.Render(buffer.data(), BufferFrames);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  const std::vector<Pulse> pulses = Pulses(out);
  ASSERT_EQ(pulses.size(), 1u);
  // While it sounds, the stream follows the clock by at most 1000 parts per million.
  EXPECT_NEAR(pulses[0].length_ms, ToneUs / 1000.0, ToneUs / 1000.0 * 1e-3 + ToleranceMs);
  EXPECT_NEAR(stream.LatencyUs(), latency_before, 1'000);
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioStreamTest,
                         ::testing::Values(Device{"Fast100ppm", 100, 1},
                                           Device{"Slow100ppm", -100, 1}, Device{"InPairs", 0, 2},
                                           Device{"InFours", 0, 4}, Device{"FastInFours", 100, 4},
                                           Device{"SlowInPairs", -100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pc
