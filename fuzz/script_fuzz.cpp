// libFuzzer target for grunzel-sim's script parser: any text either parses into steps that
// each name a line of the script, or fails with one message naming the file and a line; it
// never crashes, reads outside its buffers or hangs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/script/script.h"

namespace {

constexpr const char* FileName = "fuzz.txt";

// Lines as the parser counts them: every line end, plus a last line without one.
int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines + (!text.empty() && text.back() != '\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const script::ParseResult result = script::ParseScript(text, FileName);
  if (!result.error.empty()) {
    if (!result.steps.empty() || result.error.rfind(std::string(FileName) + ":", 0) != 0) {
      std::abort();
    }
    return 0;
  }
  const int lines = LineCount(text);
  for (const script::Step& step : result.steps) {
    if (step.line < 1 || step.line > lines || step.ms < 0) std::abort();
  }
  return 0;
}
