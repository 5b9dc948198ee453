#include "host/core/online/lockstep_clock.h"

#include <algorithm>

#include "host/core/online/state_hash.h"

namespace host::online {

void LockstepClock::Delay(int64_t us) {
  const int64_t target = now_us_ + std::max<int64_t>(us, 0);
  while (now_us_ < target) {
    StopIfEnded();
    // The machine goes from stop to stop (nothing of the game runs between); the other's word
    // need only have come once the wall clock reaches the next, so a wait is not cut short at
    // the horizon.
    const int64_t next = std::min({target, lockstep_.NextMomentUs(now_us_), end_us_});
    if (!host_.WaitUntil(next)) continue;
    if (next > lockstep_.HorizonUs()) {
      host_.WaitForOther();
      continue;
    }
    now_us_ = next;
    Reached();
    if (now_us_ == end_us_) throw HostStop{0, ""};
  }
  StopIfEnded();
}

void LockstepClock::Attach(HostCore& core, Seats& seats) {
  core_ = &core;
  seats_ = &seats;
  const auto looked = [this] { lockstep_.Looked(now_us_); };
  core.Machine().keyboard.WatchLooks(looked);
  core.Machine().mouse.WatchLooks(looked);
}

void LockstepClock::RecordScript(Recorder* script) {
  script_ = script;
  // What the machine took in before its time began (the players' pads) is at moment 0.
  if (script_) script_->At(now_us_);
}

void LockstepClock::Reached() {
  if (script_ && !script_clock_set_) {
    // The hello, and with it the inviter's clock start, comes before time can pass 0.
    script_->SetClockStart(lockstep_.ClockStartS());
    script_clock_set_ = true;
  }
  for (const StampedInput& input : lockstep_.TakeDue(now_us_)) {
    if (seats_) seats_->Apply(input);
    if (record_) record_->push_back(input);
  }
  if (script_) script_->At(now_us_);
  if (const auto second = lockstep_.HashDue(now_us_)) {
    if (core_) lockstep_.LocalHash(*second, MachineStateHash(core_->Machine()));
  }
}

void LockstepClock::StopIfEnded() {
  if (lockstep_.Ended() != Lockstep::End::None)
    throw HostStop{exit_codes::SessionEnded, lockstep_.EndMessage()};
}

}  // namespace host::online
