// The FLI encoder for 320x200 animations with a 64-level palette.
//
// Frame 1 carries the whole palette and a byte-run picture. Every later frame, and the ring
// frame that turns the last frame back into the first, carries a colour chunk only where the
// palette changed and the smallest of a line-compressed delta, a byte-run picture or an
// uncompressed copy (nothing at all when the picture did not change).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lib/fli/fli_image.h"

namespace fli {

inline constexpr int FliWidth = 320;
inline constexpr int FliHeight = 200;

struct SourceFrame {
  std::vector<uint8_t> pixels;  // FliWidth * FliHeight palette indices
  Palette6 palette{};
};

// Throws std::invalid_argument for no frames, too many, or a picture of the wrong size.
// speed is the delay between frames in 1/70 s.
std::vector<uint8_t> EncodeFli(std::span<const SourceFrame> frames, uint16_t speed);

}  // namespace fli
