#include "game/sound/effects.h"

#include <gtest/gtest.h>

#include "game/race/race_state.h"
#include "game/sound/sound_test_machine.h"
#include "game/sound/tone_output.h"

namespace game {
namespace {

// Tones as a test states them: length and pitch in whole units.
struct Heard {
  int64_t start_ms, length_ms;
  int hz;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << "{" << h.start_ms << " ms, " << h.length_ms << " ms, " << h.hz << " Hz}";
}

// Runs every case on the chip and on the speaker: both must sound the same notes.
class EffectsTest : public ::testing::TestWithParam<bool> {
 protected:
  EffectsTest() : machine(GetParam()) {
    InitToneOutput();
    machine.Events().clear();
    start_us = machine.Clock().NowUs();
    Race = RaceState{};
  }
  std::vector<Heard> Tones() {
    std::vector<Heard> heard;
    for (const pc::Tone& t : machine.Tones()) {
      EXPECT_EQ(t.device, GetParam() ? "fm" : "speaker");
      EXPECT_NE(t.end_us, pc::ToneStillSounding);
      heard.push_back({(t.start_us - start_us) / 1000, (t.end_us - t.start_us) / 1000,
                       static_cast<int>(t.hz + 0.5)});
    }
    return heard;
  }
  // The whole hertz that the device plays for a note's frequency, worked out by hand: the chip
  // plays 49716 x frequency number / 2^(20 - block), the number being the frequency x
  // 2^(20 - block) / 50000 to the nearest (block 3 up to 256 Hz, 4 up to 512 Hz, 5 up to
  // 1024 Hz); the speaker plays 1193182 / (1193181 div the frequency).
  int Played(int hz) {
    struct Pitch {
      int requested, chip, speaker;
    };
    static constexpr Pitch Notes[] = {
        {147, 146, 147},  // block 3, number 385; divisor 8116
        {165, 164, 165},  // 3, 433; 7231
        {185, 184, 185},  // 3, 485; 6449
        {262, 260, 262},  // 4, 343; 4554
        {311, 310, 311},  // 4, 408; 3836
        {349, 347, 349},  // 4, 457; 3418
        {392, 390, 392},  // 4, 514; 3043
        {440, 438, 440},  // 4, 577; 2711
        {494, 491, 494},  // 4, 647; 2415
        {523, 520, 523},  // 5, 343; 2281
    };
    for (const Pitch& p : Notes) {
      if (p.requested == hz) return GetParam() ? p.chip : p.speaker;
    }
    ADD_FAILURE() << "no pitch worked out for " << hz << " Hz";
    return 0;
  }
  // The same rules for any frequency (the mud noise's random ones), in the test's own terms.
  int PlayedAnyHz(int hz) const {
    if (!GetParam()) return static_cast<int>(1193182.0 / (1193181 / hz) + 0.5);
    const int block = hz <= 64 ? 1 : hz <= 128 ? 2 : hz <= 256 ? 3 : hz <= 512 ? 4 : 5;
    const double scale = double(1 << (20 - block));
    const int number = static_cast<int>(hz * scale / 50000 + 0.5);
    return static_cast<int>(49716.0 * number / scale + 0.5);
  }
  int64_t ElapsedMs() { return (machine.Clock().NowUs() - start_us) / 1000; }

  SoundTestMachine machine;
  int64_t start_us = 0;
};

TEST_P(EffectsTest, NotesFollowTheOctaveAndNoteNumber) {
  struct Case {
    double duration;
    int16_t octave;
    uint8_t note;
    int hz, units;
  };
  for (const Case c :
       {Case{0.005, 0, 10, 440, 5}, Case{0.3, 0, 1, 262, 300}, Case{0.01, 0, 13, 523, 10},
        Case{1.0, 1, 0, 494, 1000}, Case{0.01, 0, 12, 494, 10}, Case{0.01, -1, 5, 165, 10}}) {
    machine.Events().clear();
    start_us = machine.Clock().NowUs();
    PlayNote(c.duration, c.octave, c.note);
    EXPECT_EQ(Tones(), (std::vector<Heard>{{0, c.units, Played(c.hz)}})) << c.hz;
  }
}

TEST_P(EffectsTest, JumpChirpIsThreeRisingNotesWithoutGaps) {
  PlayJumpChirp();
  EXPECT_EQ(Tones(), (std::vector<Heard>{
                         {0, 10, Played(311)}, {10, 10, Played(349)}, {20, 10, Played(392)}}));
}

TEST_P(EffectsTest, MudNoiseIsFiftyShortRandomTonesEndingSilent) {
  pc::Random reference;
  reference.Seed(7);
  Machine().random.Seed(7);
  PlayMudNoise();
  EXPECT_EQ(ElapsedMs(), 250);
  std::vector<Heard> expected;
  for (int i = 0; i < 50; ++i) {
    const auto hz = static_cast<int>(reference.Draw(500));
    // The speaker stays silent at 18 Hz and below; the chip plays 0 Hz as 1 Hz.
    if (GetParam() || hz > 18) expected.push_back({5 * i, 5, PlayedAnyHz(hz == 0 ? 1 : hz)});
  }
  EXPECT_EQ(Tones(), expected);
  EXPECT_EQ(Machine().random.Next(), reference.Next());  // exactly 50 draws
}

TEST_P(EffectsTest, StepTickPitchFollowsLaneAndLegPhase) {
  struct Case {
    uint8_t lane;
    int16_t leg_phase;
    int hz;
  };
  for (const Case c : {Case{1, 1, 147}, Case{1, -1, 185}, Case{0, 1, 185}, Case{0, -1, 147},
                       Case{0, 0, 165}, Case{1, 0, 165}}) {
    machine.Events().clear();
    start_us = machine.Clock().NowUs();
    Race.CurrentLane = c.lane;
    Race.LegPhase = c.leg_phase;
    PlayStepTick();
    EXPECT_EQ(Tones(), (std::vector<Heard>{{0, 5, Played(c.hz)}}))
        << int{c.lane} << " " << c.leg_phase;
  }
}

TEST_P(EffectsTest, VictoryTuneIsThreeBsAndALongG) {
  VictoryTune();
  const int b = Played(494);
  EXPECT_EQ(Tones(), (std::vector<Heard>{
                         {0, 300, b}, {305, 300, b}, {610, 300, b}, {915, 1000, Played(392)}}));
  EXPECT_EQ(ElapsedMs(), 1915);
}

INSTANTIATE_TEST_SUITE_P(ChipAndSpeaker, EffectsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Chip" : "Speaker"; });

}  // namespace
}  // namespace game
