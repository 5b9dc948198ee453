#include "host/core/last_line.h"

#include "host/events/exit_codes.h"
#include "pc/fonts/cp437.h"

namespace host {
namespace {

// What the console writes where the cursor stands when Ctrl+Break ends the game.
constexpr std::string_view BreakMark = "^C";

}  // namespace

void LastLine::Take(std::string_view console_text) {
  for (char c : pc::ConsoleTextToUtf8(console_text)) {
    if (c == '\n') {
      if (!current_.empty()) last_ = current_;
      current_.clear();
    } else {
      current_ += c;
    }
  }
}

std::string LastWords(int exit_code, const std::string& last_line) {
  if (exit_code == exit_codes::Ended) return {};
  std::string line = last_line;
  if (exit_code == exit_codes::Break) {
    if (line.ends_with(BreakMark)) line.resize(line.size() - BreakMark.size());
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  return line;
}

}  // namespace host
