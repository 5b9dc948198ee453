#include "host/sdl/real_clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "host/core/host_core.h"

namespace sdlhost {
namespace {

// A read waiting for a keystroke sleeps until the window thread hands input over, or until the
// window closes; the window is told the game waits each time. The window's thread holds the
// game only while the game waits, so the game sees the input at a machine moment of its own.
TEST(RealClock, AKeystrokeWaitEndsWithInputOrTheStop) {
  RealClock clock;
  int waits = 0;
  int64_t seen_at = -1;
  bool key = false;  // the keyboard's buffer: handed over while the game waits
  clock.SetWaitListener([&] { ++waits; });
  std::thread window([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto hold = clock.HoldGame();
    key = true;
    clock.InputArrived();
  });
  clock.RunGame([&] {
    while (!key) clock.WaitForInput();  // as the console's read of a key
    seen_at = clock.NowUs();
  });
  window.join();
  EXPECT_GE(waits, 1);
  EXPECT_LE(waits, 3);         // a sleep until the input, not one a poll
  EXPECT_GE(seen_at, 15'000);  // the wait for input counted the polls of those 20 ms
  EXPECT_EQ(seen_at % host::YieldStepUs, 0);

  std::thread closing([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clock.RequestStop();
  });
  EXPECT_THROW(clock.RunGame([&] {
    for (;;) clock.WaitForInput();
  }),
               host::HostStop);
  closing.join();
}

// Pauses add up to machine time exactly, whatever the sleeps' lateness.
TEST(RealClock, PausesAreMachineTime) {
  RealClock clock;
  clock.RunGame([&] {
    for (int i = 0; i < 20; ++i) clock.Delay(1'500);
  });
  EXPECT_EQ(clock.NowUs(), 30'000);
}

}  // namespace
}  // namespace sdlhost
