#include "host/sdl/real_clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "host/core/host_core.h"

namespace sdlhost {
namespace {

// A read waiting for a keystroke sleeps until the window thread says input arrived, or until
// the window closes; the window is told the game waits each time.
TEST(RealClock, AKeystrokeWaitEndsWithInputOrTheStop) {
  RealClock clock;
  int waits = 0;
  clock.SetWaitListener([&] { ++waits; });
  std::thread window([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clock.InputArrived();
  });
  clock.WaitForInput();
  window.join();
  EXPECT_EQ(waits, 1);

  clock.InputArrived();  // input that came while the game was busy ends the next wait at once
  clock.WaitForInput();
  EXPECT_EQ(waits, 2);

  std::thread closing([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clock.RequestStop();
  });
  EXPECT_THROW(clock.WaitForInput(), host::HostStop);
  closing.join();
}

}  // namespace
}  // namespace sdlhost
