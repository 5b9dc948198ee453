#include "game/sound/effects.h"

#include <gtest/gtest.h>

#include "game/race/race_state.h"
#include "game/sound/sound_test_machine.h"
#include "game/sound/tone_output.h"
#include "pc/speaker/speaker.h"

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
  // The nearest whole hertz that the device plays for a requested frequency.
  int Played(int hz) { return GetParam() ? FmPlayed(hz) : SpeakerPlayed(hz); }
  static int FmPlayed(int hz) {
    const int block = hz <= 64 ? 1 : hz <= 128 ? 2 : hz <= 256 ? 3 : hz <= 512 ? 4 : 5;
    const int number = static_cast<int>(hz * double(1 << (20 - block)) / 50000 + 0.5);
    return static_cast<int>(pc::FmChannelHz(number, block) + 0.5);
  }
  static int SpeakerPlayed(int hz) {
    return static_cast<int>(pc::SpeakerHz(static_cast<uint16_t>(1193181 / hz)) + 0.5);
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
    if (GetParam() || hz > 18) expected.push_back({5 * i, 5, Played(hz == 0 ? 1 : hz)});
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
