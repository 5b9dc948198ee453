// A game taken up by a new page in place of one gone: the page that stayed sends the game's
// history, the new page's machine replays it from switch-on (lockstep.h).
#include <algorithm>
#include <utility>

#include "host/core/online/lockstep.h"

namespace host::online {
namespace {

size_t Index(Player player) {
  return player == Player::One ? 0 : 1;
}

}  // namespace

bool Lockstep::SendGameSoFar(const std::vector<StampedInput>& applied, int64_t now_us) {
  if (end_ != End::None) return false;
  const size_t count = applied.size() + mine_.size() + theirs_.size();
  if (count > MaxHistoryInputs) return false;
  // Whatever was on its way to the page that went is void: its inputs are in the history, and
  // this page's inputs are complete to the last one stamped.
  outgoing_.clear();
  unsent_.clear();
  declared_us_ = std::max({declared_us_, last_stamp_us_, now_us});
  online::Resume m;
  m.clock_start_s = clock_start_s_;
  m.compared_through = compared_through_;
  m.complete_through_us[Index(me_)] = declared_us_;
  m.complete_through_us[Index(Other())] = other_complete_us_;
  m.count = static_cast<uint32_t>(count);
  Queue(m);
  std::vector<StampedInput> history = applied;
  for (const TimedInput& t : mine_) history.push_back({t.moment_us, me_, t.input});
  for (const TimedInput& t : theirs_) history.push_back({t.moment_us, Other(), t.input});
  for (size_t at = 0; at < history.size(); at += MaxHistoryPerMessage) {
    const size_t n = std::min(MaxHistoryPerMessage, history.size() - at);
    Queue(History{{history.begin() + at, history.begin() + at + n}});
  }
  // The hashes the page that went did not compare, for the new one to.
  for (const auto& [second, hash] : my_hashes_) {
    if (second > compared_through_) Queue(StateHash{second, hash});
  }
  heard_hello_ = false;
  next_sequence_ = 0;
  other_next_sequence_ = 0;
  ahead_.clear();
  their_hashes_.clear();
  return true;
}

void Lockstep::TakeResume(const online::Resume& m) {
  if (heard_hello_ || taken_up_ || other_next_sequence_ != 0 || !ahead_.empty())
    return Refuse("a game taken up out of turn");
  if (!SameVersion(m.version)) return;
  heard_hello_ = true;
  taken_up_ = true;
  clock_start_s_ = m.clock_start_s;
  compared_through_ = m.compared_through;
  resumed_complete_us_ = m.complete_through_us;
  taken_up_through_us_ = m.complete_through_us[Index(me_)];
  history_left_ = m.count;
  early_.assign(mine_.begin(), mine_.end());
  mine_.clear();
  unsent_.clear();
  last_stamp_us_ = 0;
  if (history_left_ == 0) TakeHistory({});
}

// Checked whole before any of its inputs is kept, as the other's inputs are.
void Lockstep::TakeHistory(const History& m) {
  if (!taken_up_ || m.inputs.size() > history_left_) return Refuse("a history out of turn");
  int64_t last_mine = last_stamp_us_, last_theirs = other_last_moment_us_;
  for (const StampedInput& in : m.inputs) {
    int64_t& last = in.player == me_ ? last_mine : last_theirs;
    if (in.moment_us < last) return Refuse("a history out of order");
    if (in.moment_us > resumed_complete_us_[Index(in.player)])
      return Refuse("a history beyond its player's inputs");
    last = in.moment_us;
  }
  for (const StampedInput& in : m.inputs)
    (in.player == me_ ? mine_ : theirs_).push_back({in.moment_us, in.input});
  last_stamp_us_ = last_mine;
  other_last_moment_us_ = last_theirs;
  history_left_ -= static_cast<uint32_t>(m.inputs.size());
  if (history_left_ > 0) return;
  // The whole game so far: the machine may go on, and what this page's player did meanwhile
  // comes right after the game's, in the order it was done (spread out as it was made, a
  // quick typist's keys could reach beyond where the other page lets a stamp be).
  declared_us_ = resumed_complete_us_[Index(me_)];
  other_complete_us_ = resumed_complete_us_[Index(Other())];
  for (TimedInput t : std::exchange(early_, {})) {
    t.moment_us = declared_us_ + 1;
    mine_.push_back(t);
    unsent_.push_back(t);
    last_stamp_us_ = t.moment_us;
  }
}

}  // namespace host::online
