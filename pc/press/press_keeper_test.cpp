#include "pc/press/press_keeper.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

// One device (a key or a button) under the keeper, driven by a line of steps:
//   p / r  the press / the release arrives       L  the program looks (its state is noted)
//   d      a pause of the program begins         y  a polling step begins
//   F      the program leaves the device
// and what each look saw, 1 for down and 0 for up.
std::string Looks(const std::string& steps) {
  bool down = false;
  PressKeeper<bool> keeper([&down](const bool& press) {
    const bool new_press = press && !down;
    down = press;
    return new_press;
  });
  std::string seen;
  for (char step : steps) {
    switch (step) {
      case 'p':
      case 'r':
        keeper.Arrive(step == 'p');
        break;
      case 'L':
        keeper.Look();
        seen += down ? '1' : '0';
        break;
      case 'd':
        keeper.Wait(GameWait::Delay);
        break;
      case 'y':
        keeper.Wait(GameWait::Poll);
        break;
      case 'F':
        keeper.Forget();
        break;
      default:
        ADD_FAILURE() << "no step " << step;
    }
  }
  return seen;
}

TEST(PressKeeper, APressStaysUntilTheProgramsNextRoundOfLooks) {
  struct Case {
    const char* what;
    const char* steps;
    const char* looks;
  };
  const Case cases[] = {
      // A race frame: the Esc test and the next Space test with no pause between them.
      {"a tap during a pause is seen by both tests of the frame", "dprLLdL", "110"},
      {"a pause with no look before it does not count", "dprdLdL", "10"},
      {"a tap right after a look of the same stretch waits for the next stretch's looks",
       "dLyprLddLLdL", "01110"},
      {"a tap before the first look of a stretch: that stretch's looks count", "dyprLdL", "10"},
      // The polling loops: no pause while nothing happens, three looks a round at most.
      {"a polling loop sees a tap at each of its three places once", "LyLyLyprLyLyLyL", "0001110"},
      {"a tap in a polling loop that pauses when it acts", "LyprLdLyLyL", "01110"},
      // Input held longer is passed on as it comes.
      {"a release after the round comes at once", "dpLdLrL", "110"},
      {"a press after the round comes at once", "dpLdrLpL", "101"},
      {"events behind an unseen press keep their order", "dprpLdLdL", "111"},
      {"what the program left goes on at once", "dprFL", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Looks(c.steps), c.looks) << c.what << ": " << c.steps;
}

}  // namespace
}  // namespace pc
