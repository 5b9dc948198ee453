#include "pc/fm/fm_synth.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// Channel 0 with deep tremolo and vibrato on both operators, keyed on at A440.
void KeyOnWobblingTone(FmSynth& chip) {
  const uint8_t writes[][2] = {{0xBD, 0xC0}, {0x20, 0xC1}, {0x23, 0xC1}, {0x40, 0x10},
                               {0x43, 0x00}, {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x77},
                               {0x83, 0x77}, {0xA0, 0x41}, {0xB0, 0x32}};
  for (const auto& w : writes) chip.Write(w[0], w[1]);
}

std::vector<int32_t> ToneAfter(int silent_samples, bool rest) {
  FmSynth chip;
  if (rest) {
    chip.Rest(silent_samples);
  } else {
    std::vector<int32_t> silence(static_cast<size_t>(silent_samples));
    chip.Generate(silence.data(), silent_samples);
  }
  KeyOnWobblingTone(chip);
  std::vector<int32_t> out(20000);  // a little over one vibrato and tremolo cycle
  chip.Generate(out.data(), static_cast<int>(out.size()));
  return out;
}

// Resting through silence leaves the oscillators where generating it would have: a tone keyed
// on afterwards wobbles in the same phase, sample for sample.
TEST(FmSynthTest, RestingKeepsTheOscillatorsInStep) {
  for (int samples : {1, 63, 64, 65, 1023, 1024, 5000, 77777}) {
    EXPECT_EQ(ToneAfter(samples, true), ToneAfter(samples, false)) << samples << " samples";
  }
}

}  // namespace
}  // namespace pc
