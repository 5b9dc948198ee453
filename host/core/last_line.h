// The last whole line the game wrote through its console, as UTF-8: what a host shows when the
// game ended with an error. Feed it the console's transcript.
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

}  // namespace host
