// One picture of an animation: palette indices row by row from the top left, and the 256-entry
// palette with 8-bit components (a 64-level palette is widened as v * 4 + v / 16, which maps
// 0 to 0 and 63 to 255).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fli {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct Rgb6 {  // 0..63 each, as a VGA DAC holds them
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Palette8 = std::array<Rgb8, 256>;
using Palette6 = std::array<Rgb6, 256>;

inline constexpr uint8_t Widen6To8(uint8_t v) {
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}
inline Rgb8 Widen(Rgb6 c) {
  return {Widen6To8(c.r), Widen6To8(c.g), Widen6To8(c.b)};
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height
  Palette8 palette{};
  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace fli
