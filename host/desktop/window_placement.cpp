#include "host/desktop/window_placement.h"

#include <charconv>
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

std::optional<int> Number(std::string_view field) {
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool SideInBounds(int side) {
  return side >= SmallestWindowSide && side <= LargestWindowSide;
}

}  // namespace

std::string FormatPlacement(const WindowPlacement& p) {
  std::string text;
  if (p.has_position) text = std::to_string(p.x) + "," + std::to_string(p.y) + ",";
  text += std::to_string(p.width) + "," + std::to_string(p.height);
  if (p.fullscreen) text += "," + std::string(FullscreenWord);
  return text;
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
  std::vector<std::string_view> fields = Fields(text);
  WindowPlacement p;
  if (fields.back() == FullscreenWord) {
    p.fullscreen = true;
    fields.pop_back();
  }
  std::vector<int> numbers;
  for (std::string_view field : fields) {
    const std::optional<int> n = Number(field);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  if (numbers.size() == NumbersWithPosition) {
    p.has_position = true;
    p.x = numbers[0];
    p.y = numbers[1];
  } else if (numbers.size() != NumbersWithoutPosition) {
    return std::nullopt;
  }
  p.width = numbers[numbers.size() - 2];
  p.height = numbers[numbers.size() - 1];
  if (!SideInBounds(p.width) || !SideInBounds(p.height)) return std::nullopt;
  return p;
}

}  // namespace desktop
