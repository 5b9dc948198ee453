#include "host/core/online/lockstep.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <variant>

namespace host::online {
namespace {

constexpr int64_t UsPerMs = 1000;
// Hashes kept while the other's for the same second has not come: the other machine is at
// most an input delay behind, so a few seconds' worth is plenty.
constexpr size_t KeptHashes = 8;
// A round trip at most this much longer than the shortest says how far the timelines are apart.
constexpr int64_t AlignedTripSlackUs = 4'000;

}  // namespace

void Lockstep::SayHello(int64_t clock_start_s) {
  if (me_ == Player::One) clock_start_s_ = clock_start_s;
  Queue(Hello{ProtocolVersion, me_ == Player::One ? clock_start_s : 0});
}

int64_t Lockstep::Local(const HandInput& input, int64_t now_us, int64_t not_before_us) {
  // A page taking up a game has its player's inputs up to where the game was taken up.
  const int64_t moment = std::max({now_us + delay_us_, declared_us_ + 1, last_stamp_us_,
                                   not_before_us, taken_up_through_us_ + 1});
  if (end_ != End::None) return moment;
  // What its player does before the game's history has all come follows the history.
  if (history_left_ > 0) {
    early_.push_back({moment, input});
    return moment;
  }
  last_stamp_us_ = moment;
  unsent_.push_back({moment, input});
  mine_.push_back({moment, input});
  return moment;
}

int64_t Lockstep::SayAheadUs() const {
  if (smoothed_rtt_us_ < 0) return delay_us_;
  const auto one_way_us = static_cast<int64_t>(smoothed_rtt_us_ / 2 + rtt_variation_us_);
  return std::min(delay_us_, one_way_us + WordSlackUs);
}

int64_t Lockstep::SayAgainAtUs() const {
  return CanSay() ? declared_us_ - SayAheadUs() : NoMomentUs;
}

void Lockstep::Flush(int64_t now_us, int64_t until_us) {
  if (!CanSay()) return;
  if (unsent_.empty() && now_us < SayAgainAtUs()) return;
  // Not beyond the horizon, which the other holds what is said against.
  now_us = std::min(now_us, HorizonUs());
  until_us = std::min(until_us, HorizonUs());
  int64_t complete =
      std::max({declared_us_, now_us + delay_us_ + NowLeadUs,
                std::max(now_us, until_us) + delay_us_ + WaitLeadUs, last_stamp_us_});
  // Short of the next round of looks that an input made now would still come to (even when an
  // input is stamped there already: the next may be stamped there too), unless the word would
  // be due again at once.
  if (const auto looks = looks_.NextAfterUs(now_us + delay_us_)) {
    const int64_t short_of_looks = *looks - 1;
    if (short_of_looks >= declared_us_ && short_of_looks - SayAheadUs() > now_us)
      complete = std::min(complete, short_of_looks);
  }
  if (unsent_.empty() && complete <= declared_us_) return;
  // Inputs in messages of at most MaxInputsPerMessage; only the last says the new completeness.
  size_t at = 0;
  do {
    Inputs m;
    m.sequence = next_sequence_++;
    const size_t n = std::min(MaxInputsPerMessage, unsent_.size() - at);
    m.inputs.assign(unsent_.begin() + at, unsent_.begin() + at + n);
    at += n;
    m.complete_through_us = at == unsent_.size() ? complete : declared_us_;
    Queue(m);
  } while (at < unsent_.size());
  unsent_.clear();
  declared_us_ = complete;
}

int64_t Lockstep::NextMomentUs(int64_t now_us) const {
  int64_t next = next_hash_us_ > now_us ? next_hash_us_ : NoMomentUs;
  for (const auto* queue : {&mine_, &theirs_}) {
    for (const TimedInput& t : *queue) {
      if (t.moment_us > now_us) {
        next = std::min(next, t.moment_us);
        break;
      }
    }
  }
  return next;
}

std::vector<StampedInput> Lockstep::TakeDue(int64_t now_us) {
  if (now_us > HorizonUs())
    throw std::logic_error("machine time passed a moment without the other's inputs");
  std::vector<StampedInput> due;
  if (end_ != End::None) return due;
  auto first_due = [now_us](const std::deque<TimedInput>& q) {
    return !q.empty() && q.front().moment_us <= now_us;
  };
  std::deque<TimedInput>& ones = me_ == Player::One ? mine_ : theirs_;
  std::deque<TimedInput>& twos = me_ == Player::One ? theirs_ : mine_;
  while (first_due(ones) || first_due(twos)) {
    const bool one_first =
        first_due(ones) && (!first_due(twos) || ones.front().moment_us <= twos.front().moment_us);
    std::deque<TimedInput>& from = one_first ? ones : twos;
    due.push_back(
        {from.front().moment_us, one_first ? Player::One : Player::Two, from.front().input});
    from.pop_front();
  }
  return due;
}

std::optional<uint32_t> Lockstep::HashDue(int64_t now_us) {
  if (end_ != End::None || now_us < next_hash_us_) return std::nullopt;
  const auto second = static_cast<uint32_t>(next_hash_us_ / HashPeriodUs);
  next_hash_us_ += HashPeriodUs;
  return second;
}

void Lockstep::LocalHash(uint32_t second, uint64_t hash) {
  // A game taken up replays seconds both pages compared already.
  if (end_ != End::None || second <= compared_through_) return;
  Queue(StateHash{second, hash});
  my_hashes_[second] = hash;
  Compare(second);
  while (my_hashes_.size() > KeptHashes) my_hashes_.erase(my_hashes_.begin());
}

void Lockstep::Compare(uint32_t second) {
  const auto mine = my_hashes_.find(second);
  const auto theirs = their_hashes_.find(second);
  if (mine == my_hashes_.end() || theirs == their_hashes_.end()) return;
  if (mine->second != theirs->second) {
    end_ = End::Desync;
    end_detail_ = "the machine states differ at second " + std::to_string(second);
    return;
  }
  compared_through_ = std::max(compared_through_, second);
  my_hashes_.erase(my_hashes_.begin(), std::next(mine));
  their_hashes_.erase(their_hashes_.begin(), std::next(theirs));
}

void Lockstep::Receive(std::span<const uint8_t> bytes, int64_t wall_us, int64_t paced_us) {
  if (end_ != End::None) return;
  Decoded decoded = Decode(bytes);
  if (!decoded.message) return Refuse(decoded.refusal);
  Message& message = *decoded.message;
  if (auto* m = std::get_if<Inputs>(&message)) {
    if (history_left_ > 0) return Refuse("inputs before the game's history");
    if (m->sequence < other_next_sequence_) return Refuse("a message sent twice");
    if (m->sequence - other_next_sequence_ >= ReorderWindow || ahead_.contains(m->sequence))
      return Refuse("a message out of turn");
    ahead_.emplace(m->sequence, std::move(*m));
    for (auto next = ahead_.find(other_next_sequence_); next != ahead_.end() && end_ == End::None;
         next = ahead_.find(other_next_sequence_)) {
      TakeInputs(next->second);
      ahead_.erase(next);
      ++other_next_sequence_;
    }
  } else if (auto* m = std::get_if<StateHash>(&message)) {
    TakeHash(*m);
  } else if (auto* m = std::get_if<Hello>(&message)) {
    TakeHello(*m);
  } else if (auto* m = std::get_if<Ping>(&message)) {
    Queue(Pong{m->id, paced_us});
  } else if (auto* m = std::get_if<Pong>(&message)) {
    TakePong(*m, wall_us, paced_us);
  } else if (auto* m = std::get_if<online::Resume>(&message)) {
    TakeResume(*m);
  } else if (auto* m = std::get_if<History>(&message)) {
    TakeHistory(*m);
  }
}

// Checked whole before any of its inputs is kept.
void Lockstep::TakeInputs(const Inputs& m) {
  if (m.complete_through_us < other_complete_us_)
    return Refuse("a message stamped in the past (its inputs were complete further already)");
  const int64_t limit = OtherLimitUs();
  if (m.complete_through_us > limit) return Refuse("a message stamped too far ahead");
  int64_t last = other_last_moment_us_;
  for (const TimedInput& t : m.inputs) {
    if (t.moment_us <= other_complete_us_ || t.moment_us < last)
      return Refuse("an input stamped in the past");
    if (t.moment_us > limit) return Refuse("an input stamped too far ahead");
    last = t.moment_us;
  }
  other_last_moment_us_ = last;
  other_complete_us_ = m.complete_through_us;
  theirs_.insert(theirs_.end(), m.inputs.begin(), m.inputs.end());
}

void Lockstep::TakeHash(const StateHash& m) {
  if (m.second <= compared_through_ || their_hashes_.contains(m.second))
    return Refuse("a state hash for a second already compared");
  if (int64_t{m.second} * HashPeriodUs > OtherLimitUs())
    return Refuse("a state hash for a second not yet reached");
  their_hashes_[m.second] = m.hash;
  Compare(m.second);
}

bool Lockstep::SameVersion(uint8_t version) {
  if (version == ProtocolVersion) return true;
  end_ = End::OtherVersion;
  end_detail_ = "protocol version " + std::to_string(version);
  return false;
}

void Lockstep::TakeHello(const Hello& m) {
  if (heard_hello_) return Refuse("a second hello");
  if (!SameVersion(m.version)) return;
  // Only the inviter's hello carries the clock start.
  if ((me_ == Player::One) != (m.clock_start_s == 0))
    return Refuse("a hello with the wrong player's clock");
  heard_hello_ = true;
  if (me_ == Player::Two) clock_start_s_ = m.clock_start_s;
}

void Lockstep::SendPing(int64_t wall_us, int64_t paced_us) {
  if (end_ != End::None) return;
  const uint32_t id = next_ping_++;
  pings_[id % pings_.size()] = {id, wall_us, paced_us};
  Queue(Ping{id});
}

// The round trip smoothed as TCP smooths it (RFC 6298: gains 1/8 and 1/4).
void Lockstep::TakePong(const Pong& m, int64_t wall_us, int64_t paced_us) {
  const SentPing& sent = pings_[m.id % pings_.size()];
  if (sent.id != m.id || m.id >= next_ping_ || wall_us < sent.wall_us) return;  // stale
  const int64_t rtt_us = wall_us - sent.wall_us;
  const double sample = double(rtt_us);
  if (smoothed_rtt_us_ < 0) {
    smoothed_rtt_us_ = sample;
    rtt_variation_us_ = sample / 2;
  } else {
    rtt_variation_us_ = 0.75 * rtt_variation_us_ + 0.25 * std::abs(smoothed_rtt_us_ - sample);
    smoothed_rtt_us_ = 0.875 * smoothed_rtt_us_ + 0.125 * sample;
  }
  const double wanted_us = smoothed_rtt_us_ / 2 + rtt_variation_us_ + InputDelayMarginMs * UsPerMs;
  const int64_t wanted_ms = static_cast<int64_t>(std::ceil(wanted_us / UsPerMs));
  delay_us_ = std::clamp(wanted_ms, MinInputDelayMs, MaxInputDelayMs) * UsPerMs;

  shortest_rtt_us_ = std::min(shortest_rtt_us_, rtt_us);
  // Only a trip about as quick as the quickest says where the other is: a slow one was slowed
  // on one way or the other, by how much each is not known.
  if (rtt_us > shortest_rtt_us_ + AlignedTripSlackUs || sent.paced_us == Pong::NotPaced ||
      paced_us == Pong::NotPaced || m.paced_us == Pong::NotPaced)
    return;
  const int64_t middle_us = sent.paced_us + (paced_us - sent.paced_us) / 2;
  ahead_of_other_us_ = middle_us - m.paced_us - (rtt_us - shortest_rtt_us_) / 2;
}

void Lockstep::Refuse(std::string why) {
  end_ = End::Refused;
  end_detail_ = std::move(why);
}

std::vector<std::vector<uint8_t>> Lockstep::TakeOutgoing() {
  return std::exchange(outgoing_, {});
}

std::string Lockstep::EndMessage() const {
  switch (end_) {
    case End::None:
      return {};
    case End::Refused:
      return "Your friend's page sent something this game does not accept. The game has ended.";
    case End::Desync:
      return "The two games no longer show the same. The game has ended.";
    case End::OtherVersion:
      return "Your friend's page runs another version of Grunzel. Reload both pages.";
  }
  return {};
}

}  // namespace host::online
