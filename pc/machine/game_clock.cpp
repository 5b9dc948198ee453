#include "pc/machine/game_clock.h"

namespace pc {

void GameClock::Waits(GameWait wait) {
  keyboard_.ProgramWaits(wait);
  mouse_.ProgramWaits(wait);
}

void GameClock::Delay(int64_t us) {
  if (us > 0) Waits(GameWait::Delay);  // Pause(0) returns at once: no wait
  host_.Delay(us);
}

void GameClock::Yield() {
  Waits(GameWait::Poll);
  host_.Yield();
}

void GameClock::WaitForInput() {
  Waits(GameWait::Poll);
  host_.WaitForInput();
}

}  // namespace pc
