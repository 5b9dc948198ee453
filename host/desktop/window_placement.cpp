#include "host/desktop/window_placement.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <vector>

namespace desktop {

namespace {

constexpr std::string_view FullscreenWord = "fullscreen";
constexpr size_t NumbersWithPosition = 4;
constexpr size_t NumbersWithoutPosition = 2;

// The comma-separated fields of `text`.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

// A number of the text and the bounds it must lie in.
struct Field {
  const char* name;
  int64_t smallest, largest;
};
constexpr Field PositionFields[] = {{"x", SmallestWindowCoordinate, LargestWindowCoordinate},
                                    {"y", SmallestWindowCoordinate, LargestWindowCoordinate}};
constexpr Field SizeFields[] = {{"width", SmallestWindowSide, LargestWindowSide},
                                {"height", SmallestWindowSide, LargestWindowSide}};

// The number in `text` when it is one within the field's bounds (checked in 64 bits, so that no
// value wraps into them); else nothing, with the reason in `why`.
std::optional<int> Number(std::string_view text, const Field& field, std::string& why) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end ||
      (error != std::errc() && error != std::errc::result_out_of_range)) {
    why = "the " + std::string(field.name) + " '" + std::string(text) + "' is no whole number";
    return std::nullopt;
  }
  if (error != std::errc() || value < field.smallest || value > field.largest) {
    why = "the " + std::string(field.name) + " " + std::string(text) + " is not from " +
          std::to_string(field.smallest) + " to " + std::to_string(field.largest);
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

std::string FormatPlacement(const WindowPlacement& p) {
  std::string text;
  if (p.has_position) text = std::to_string(p.x) + "," + std::to_string(p.y) + ",";
  text += std::to_string(p.width) + "," + std::to_string(p.height);
  if (p.fullscreen) text += "," + std::string(FullscreenWord);
  return text;
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text, std::string* why) {
  std::string reason;
  std::vector<std::string_view> fields = Fields(text);
  WindowPlacement p;
  if (fields.back() == FullscreenWord) {
    p.fullscreen = true;
    fields.pop_back();
  }
  std::vector<Field> expected;
  if (fields.size() == NumbersWithPosition) {
    p.has_position = true;
    expected.assign(std::begin(PositionFields), std::end(PositionFields));
  } else if (fields.size() != NumbersWithoutPosition) {
    if (why) *why = "it is not X,Y,WIDTH,HEIGHT or WIDTH,HEIGHT";
    return std::nullopt;
  }
  expected.insert(expected.end(), std::begin(SizeFields), std::end(SizeFields));
  int* numbers[] = {&p.x, &p.y, &p.width, &p.height};
  int** into = p.has_position ? numbers : numbers + NumbersWithPosition - NumbersWithoutPosition;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::optional<int> n = Number(fields[i], expected[i], reason);
    if (!n) {
      if (why) *why = reason;
      return std::nullopt;
    }
    *into[i] = *n;
  }
  return p;
}

}  // namespace desktop
