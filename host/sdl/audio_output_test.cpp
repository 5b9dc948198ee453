// The audio device on SDL's dummy driver, whose thread takes buffers at wall time: the host's
// thread tends it only when the audio or the game thread signals, as the window's event loop
// does.
#include "host/sdl/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/sdl/real_clock.h"

namespace sdlhost {
namespace {

constexpr auto LongestWait = std::chrono::seconds(10);

// Each case opens the audio subsystem under the driver it names.
struct Audio : ::testing::Test {
  void Use(const char* driver) { SDL_setenv("SDL_AUDIODRIVER", driver, 1); }
  ~Audio() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  bool Open() {
    return out.Open(
        clock.DeviceClock(), sound,
        [this] {
          std::lock_guard lock(mutex);
          ++signals;
          signalled.notify_all();
        },
        error);
  }
  // Tends the device, then again at every signal, until `done` holds (false when it did not
  // in time).
  template <typename Done>
  bool TendUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + LongestWait;
    std::unique_lock lock(mutex);
    for (;;) {
      const int seen = signals;
      lock.unlock();
      tended_ok = out.Tend(error) && tended_ok;
      lock.lock();
      if (done()) return true;
      if (!signalled.wait_until(lock, deadline, [&] { return signals > seen; })) return false;
    }
  }
  // The game thread sounds a 50 ms tone now.
  void SoundATone() {
    std::thread game([this] {
      const pc::Clock& wall = clock.DeviceClock();
      sound.Emit({wall.NowUs(), pc::SoundEventKind::SpeakerDivisor, 0, 398});
      sound.Emit({wall.NowUs(), pc::SoundEventKind::SpeakerGate, 0, 3});
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      sound.Emit({wall.NowUs(), pc::SoundEventKind::SpeakerGate, 0, 0});
    });
    game.join();
  }

  RealClock clock;
  pc::SoundBus sound;
  AudioOutput out;
  std::string error;
  std::mutex mutex;
  std::condition_variable signalled;
  int signals = 0;  // guarded by mutex
  bool tended_ok = true;
};

TEST_F(Audio, SleepsThroughSilenceAndOpensAgainForTheNextSound) {
  Use("dummy");
  ASSERT_TRUE(Open()) << error;
  EXPECT_TRUE(out.Playing());
  EXPECT_TRUE(TendUntil([&] { return out.Sleeping(); }));
  SoundATone();
  EXPECT_TRUE(TendUntil([&] { return out.Playing(); }));
  EXPECT_TRUE(TendUntil([&] { return out.Sleeping(); }));
  EXPECT_TRUE(tended_ok) << error;
  out.Close();
  EXPECT_FALSE(out.Playing());
  EXPECT_FALSE(out.Sleeping());
}

// A device that does not open again says so once; the game then plays on silently.
TEST_F(Audio, AReopeningThatFailsSaysSoOnce) {
  Use("dummy");
  ASSERT_TRUE(Open()) << error;
  ASSERT_TRUE(TendUntil([&] { return out.Sleeping(); }));
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the driver has gone away
  SoundATone();
  EXPECT_TRUE(TendUntil([&] { return !tended_ok; }));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(out.Sleeping());
  std::string again;
  SoundATone();
  EXPECT_TRUE(out.Tend(again));
  EXPECT_TRUE(again.empty());
}

TEST_F(Audio, WithoutADeviceSaysWhy) {
  Use("no-such-driver");
  EXPECT_FALSE(Open());
  EXPECT_FALSE(out.Playing());
  EXPECT_FALSE(out.Sleeping());
  EXPECT_FALSE(error.empty());
  std::string again;
  SoundATone();
  EXPECT_TRUE(out.Tend(again));
}

}  // namespace
}  // namespace sdlhost
