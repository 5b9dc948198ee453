// A session's input as a script of grunzel-sim's language (docs/sim.md), on machine time: the
// host core hands over each input as a line when the host applies it, and the host's clock
// stamps the lines with the machine moment at which the game sees them (At, at every moment the
// clock stops). grunzel-sim then replays the file to the same screens and sound.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

class Recorder {
 public:
  // The script starts with the time of day the machine was switched on at (the race draws its
  // track from it), in whole seconds.
  explicit Recorder(int64_t clock_start_s);

  // The time of day at switch-on learned later (an online game's friend hears the inviter's),
  // before machine time passed 0.
  void SetClockStart(int64_t clock_start_s);
  // A line of the script for input just applied.
  void Input(std::string line);
  // The game sees what arrived at machine moment `machine_us`.
  void At(int64_t machine_us);
  // The session ended at machine moment `machine_us`: by the game's own end (the replay waits
  // for it), or stopped by the host (the replay stops there too).
  void Finish(int64_t machine_us, bool game_ended);
  // The script's number (from 1) of the host's pad `id`: a pad connecting takes the lowest free
  // number, one disconnecting gives its number back after this line.
  int PadNumber(int id, bool connecting = false, bool disconnecting = false);
  // The script so far; a line each, ending in a newline.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::string> pending_;
  int64_t last_us_ = 0;
  std::map<int, int> pad_numbers_;  // host's pad id -> the script's number
};

}  // namespace host
