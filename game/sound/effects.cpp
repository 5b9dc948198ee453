#include "game/sound/effects.h"

#include <array>
#include <cmath>

#include "game/input/keyboard.h"
#include "game/platform.h"
#include "game/race/race_state.h"
#include "game/sound/tone_output.h"

namespace game {

namespace {
constexpr double ConcertPitchHz = 440.0;
constexpr int ConcertPitchNote = 10;  // A
constexpr double SemitonesPerOctave = 12.0;
constexpr double UnitsPerDuration = 1000.0;

struct Note {
  double duration;
  int16_t octave;
  uint8_t note;
};

// The take-off chirp: D#, F, G, rising without a gap.
constexpr std::array<Note, 3> JumpChirp{{{0.01, 0, 4}, {0.01, 0, 6}, {0.01, 0, 8}}};

// The mud rumble: five passes of ten tones of 0..499 Hz at random.
constexpr int MudPasses = 5;
constexpr int MudTonesPerPass = 10;
constexpr uint32_t MudFrequencyRange = 500;
constexpr uint16_t MudToneUnits = 5;

// The running tick: E of the octave below, two semitones up or down with the leg phase.
constexpr Note StepTick{0.005, -1, 5};
constexpr int StepTickLegSemitones = 2;

// The victory tune: three B's with short gaps, then a long G.
constexpr Note VictoryB{0.3, 1, 0};
constexpr int VictoryBCount = 3;
constexpr uint16_t VictoryGapUnits = 5;
constexpr Note VictoryG{1.0, 0, 8};

void Play(const Note& n) {
  PlayNote(n.duration, n.octave, n.note);
}
}  // namespace

namespace notes {
void ToneOn(uint16_t frequency) {
  game::ToneOn(frequency);
}
void ToneOff() {
  game::ToneOff();
}
}  // namespace notes

void PlayNote(double duration, int16_t octave, uint8_t note) {
  const int semitones_from_a = ConcertPitchNote - int{note};
  const double hz = ConcertPitchHz * std::pow(2.0, octave - semitones_from_a / SemitonesPerOctave);
  // Whole numbers with halves to the even neighbour (the default rounding mode); the tone
  // takes the low 16 bits.
  notes::ToneOn(static_cast<uint16_t>(static_cast<int64_t>(std::nearbyint(hz))));
  Pause(static_cast<uint16_t>(static_cast<int64_t>(std::nearbyint(duration * UnitsPerDuration))));
  notes::ToneOff();
}

void PlayJumpChirp() {
  for (const Note& n : JumpChirp) Play(n);
}

void PlayMudNoise() {
  for (int pass = 0; pass < MudPasses; ++pass) {
    for (int i = 0; i < MudTonesPerPass; ++i) {
      notes::ToneOn(static_cast<uint16_t>(Random().Draw(MudFrequencyRange)));
      Pause(MudToneUnits);
      notes::ToneOff();
    }
  }
}

void PlayStepTick() {
  const int leg = StepTickLegSemitones * Race.LegPhase;
  const int note = Race.CurrentLane == UpperLane ? StepTick.note - leg : StepTick.note + leg;
  PlayNote(StepTick.duration, StepTick.octave, static_cast<uint8_t>(note));
}

void VictoryTune() {
  for (int i = 0; i < VictoryBCount; ++i) {
    Play(VictoryB);
    Pause(VictoryGapUnits);
  }
  Play(VictoryG);
}

}  // namespace game
