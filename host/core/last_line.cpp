#include "host/core/last_line.h"

#include "pc/fonts/cp437.h"

namespace host {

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

}  // namespace host
