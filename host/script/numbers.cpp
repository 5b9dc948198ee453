#include "host/script/numbers.h"

#include <charconv>
#include <cmath>

namespace script {

std::optional<int64_t> WholeNumberIn(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return {};
  return value;
}

std::optional<double> DecimalIn(std::string_view text, double low, double high) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < low ||
      value > high) {
    return {};
  }
  return value;
}

}  // namespace script
