/*
 * Builds the script text while the session runs. Input only queues lines; At writes them behind
 * one wait that covers the time since the last stamp, so a moment without input writes nothing and
 * its time joins the next wait. Finish comes last, as it flushes the queue before the ending.
 */
#include "host/core/recorder.h"

#include "host/script/script_writer.h"

namespace host {

Recorder::Recorder(int64_t clock_start_s) : text_(script::ClockLine(clock_start_s) + "\n") {}

void Recorder::SetClockStart(int64_t clock_start_s) {
  // The constructor put the clock line first, so everything before the first newline is replaced.
  text_.replace(0, text_.find('\n'), script::ClockLine(clock_start_s));
}

void Recorder::Input(std::string line) {
  pending_.push_back(std::move(line));
}

void Recorder::At(int64_t machine_us) {
  if (pending_.empty()) return;
  const std::string wait = script::WaitLine(machine_us - last_us_);
  if (!wait.empty()) text_ += wait + "\n";
  last_us_ = machine_us;
  for (const std::string& line : pending_) text_ += line + "\n";
  pending_.clear();
}

int Recorder::PadNumber(int id, bool connecting, bool disconnecting) {
  auto it = pad_numbers_.find(id);
  if (it == pad_numbers_.end() || connecting) {
    // A pad's own old number counts as free: if pad 3 holds 2 and nobody holds 1, connecting it
    // again gives 1.
    auto used = [&](int n) {
      for (const auto& [other, m] : pad_numbers_) {
        if (other != id && m == n) return true;
      }
      return false;
    };
    int number = 1;
    while (used(number)) ++number;
    it = pad_numbers_.insert_or_assign(id, number).first;
  }
  const int number = it->second;
  if (disconnecting) pad_numbers_.erase(it);
  return number;
}

void Recorder::Finish(int64_t machine_us, bool game_ended) {
  At(machine_us);
  if (game_ended) {
    text_ += "wait-exit\n";
    return;
  }
  const std::string wait = script::WaitLine(machine_us - last_us_);
  if (!wait.empty()) text_ += wait + "\n";
  last_us_ = machine_us;
}

}  // namespace host
