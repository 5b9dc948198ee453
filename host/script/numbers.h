// Numbers as scripts and command lines give them: whole numbers in 64 bits and decimals, each
// refused outside the range its caller states, and never nan or infinite, so that no later
// arithmetic on them can overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace script {

// Decimal digits with an optional leading '-', nothing else, from `low` to `high`.
std::optional<int64_t> WholeNumberIn(std::string_view text, int64_t low, int64_t high);
// A decimal number ("5", "0.25", "1e3"), from `low` to `high`; "nan", "inf" and hexadecimal
// forms are refused.
std::optional<double> DecimalIn(std::string_view text, double low, double high);

}  // namespace script
