#include "pc/press/press_keeper.h"

namespace pc {

void PressRounds::PressShown() {
  unseen_ = true;
  looks_ = 0;
  stretch_counts_ = !looked_in_stretch_;
  counted_look_ = false;
}

void PressRounds::Look() {
  looked_in_stretch_ = true;
  if (!unseen_) return;
  ++looks_;
  if (stretch_counts_) counted_look_ = true;
}

void PressRounds::Wait(GameWait wait) {
  if (wait == GameWait::Delay) {
    if (counted_look_) unseen_ = false;
    looked_in_stretch_ = false;
    stretch_counts_ = true;
  }
  if (looks_ >= PollRoundLooks) unseen_ = false;
}

}  // namespace pc
