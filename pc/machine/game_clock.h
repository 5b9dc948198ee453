// The machine's clock as the program uses it: the host's clock, with every wait of the program
// also told to the keyboard and the mouse, which keep a short press visible until the program
// has seen it (pc/press/press_keeper.h).
#pragma once

#include "pc/clock/clock.h"
#include "pc/keyboard/keyboard.h"
#include "pc/mouse/mouse_driver.h"

namespace pc {

class GameClock final : public Clock {
 public:
  GameClock(Clock& host, Keyboard& keyboard, MouseDriver& mouse)
      : host_(host), keyboard_(keyboard), mouse_(mouse) {}

  int64_t NowUs() const override { return host_.NowUs(); }
  int64_t WallTimeUs() const override { return host_.WallTimeUs(); }
  void Delay(int64_t us) override;
  void Yield() override;
  void WaitForInput() override;

 private:
  void Waits(GameWait wait);

  Clock& host_;
  Keyboard& keyboard_;
  MouseDriver& mouse_;
};

}  // namespace pc
