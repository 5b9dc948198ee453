#include "host/sdl/audio_output.h"

#include <gtest/gtest.h>

#include "pc/clock/manual_clock.h"

namespace sdlhost {
namespace {

// Each case opens the audio subsystem under the driver it names.
struct Audio : ::testing::Test {
  void Use(const char* driver) { SDL_setenv("SDL_AUDIODRIVER", driver, 1); }
  ~Audio() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
  pc::ManualClock clock;
  pc::SoundBus sound;
  std::string error;
};

TEST_F(Audio, PlaysOnADevice) {
  Use("dummy");
  AudioOutput out;
  ASSERT_TRUE(out.Open(clock, sound, error)) << error;
  EXPECT_TRUE(out.Playing());
  out.Close();
  EXPECT_FALSE(out.Playing());
}

TEST_F(Audio, WithoutADeviceSaysWhy) {
  Use("no-such-driver");
  AudioOutput out;
  EXPECT_FALSE(out.Open(clock, sound, error));
  EXPECT_FALSE(out.Playing());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace sdlhost
