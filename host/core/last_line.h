// The last whole line the game wrote through its console, as UTF-8: what a host shows when the
// game ended with an error. Feed it the console's transcript. LastWords says what of it every
// host reports.
#pragma once

#include <string>
#include <string_view>

namespace host {

class LastLine {
 public:
  void Take(std::string_view console_text);
  const std::string& Text() const { return last_; }

 private:
  std::string current_, last_;
};

// What a host reports beside the exit code of a game that ended with `exit_code`, its console's
// last line being `last_line`: nothing after a clean end; after Ctrl+Break the line as it was
// before the break, without the "^C" the console wrote after it; else the line.
std::string LastWords(int exit_code, const std::string& last_line);

}  // namespace host
