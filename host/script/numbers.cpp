#include "host/script/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace script {

std::optional<int64_t> WholeNumberIn(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return {};
  return value;
}

std::optional<double> DecimalIn(std::string_view text, double low, double high) {
  // Only the characters of a decimal number: strtod alone would also take blanks, "nan", "inf"
  // and hexadecimal forms (and not every C++ library converts decimals with from_chars).
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return {};
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < low ||
      value > high) {
    return {};
  }
  return value;
}

}  // namespace script
