// The pig's head of the programs' icon: pink head, two ears, a snout with nostrils, drawn from
// a few shapes at any size.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// `size` x `size` pixels, row by row from the top; transparent around the head.
std::vector<Rgba> DrawPigHead(int size);

}  // namespace icon
