// The machine's sound output: the FM chip and the speaker mixed at the chip's rate, each
// sound event applied at its machine time, then resampled to the output's rate, freed of DC
// as a sound card's output is, and kept below full scale.
//
// Output sample m sounds at machine time PositionUs() of sample 0 plus m / output rate; an
// event lands on the chip sample at or after its time (one chip sample is 20 microseconds).
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "pc/audio/resampler.h"
#include "pc/audio/sound_bus.h"
#include "pc/fm/fm_synth.h"
#include "pc/speaker/speaker_sound.h"

namespace pc {

class SoundMix {
 public:
  explicit SoundMix(int output_rate_hz);

  // Machine time of the next output sample; setting it moves the stream to that time.
  int64_t PositionUs() const;
  void SetPositionUs(int64_t us);
  // How far past the position the input is made already (the resampler reads ahead): an event
  // earlier than that lands late.
  int64_t MadeAheadUs() const;

  // Events arrive in time order; one that is already due applies at the next sample.
  void Schedule(const SoundEvent& event);
  void Render(int16_t* out, int frames);
  // Whether nothing sounds from the next sample on and no event waits: moving the position
  // forward then skips only silence.
  bool Quiet() const;

 private:
  void Apply(const SoundEvent& event);
  int64_t InputIndexAt(int64_t us) const;
  void ProduceInput(int64_t until_index);
  float Finish(float sample);
  // Whether the output's filter has come to rest: on silent input it keeps its state and every
  // sample it gives is the same.
  bool Settled() const;

  int output_rate_hz_;
  FmSynth fm_;
  SpeakerSound speaker_;
  Resampler resampler_;
  // An output sample's read position between input samples repeats every cycle_ samples: the
  // resampler's coefficients for each place in the cycle, made once (empty when the cycle is
  // too long to keep, and each read blends its own).
  int64_t cycle_ = 0;
  std::vector<float> cycle_taps_;
  std::deque<SoundEvent> pending_;
  int64_t origin_us_ = 0;     // machine time of input and output sample 0
  int64_t output_index_ = 0;  // next output sample
  int64_t produced_ = 0;      // next input sample to make
  int64_t input_base_ = 0;    // input index of input_[0]
  std::vector<float> input_;
  // Input index of the newest sample that is not exactly zero.
  int64_t newest_sound_ = std::numeric_limits<int64_t>::min();
  std::vector<int32_t> fm_block_;
  float dc_in_ = 0, dc_out_ = 0, dc_coefficient_;
};

}  // namespace pc
