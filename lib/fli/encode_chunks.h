// The encoders of the sub-chunks the FLI encoder writes. Each returns a chunk body (without its
// 6-byte chunk header); the delta returns an empty vector when it cannot code the change.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lib/fli/byte_writer.h"
#include "lib/fli/fli_image.h"

namespace fli {

// Colour packets for every entry of `now` that differs from `before` (all when `before` is null).
Bytes EncodeColour64(const Palette6* before, const Palette6& now);
Bytes EncodeByteRun(std::span<const uint8_t> pixels, int width, int height);
// The lines from the first to the last changed one; `before` and `now` must differ.
Bytes EncodeDeltaFli(std::span<const uint8_t> before, std::span<const uint8_t> now, int width,
                     int height);

}  // namespace fli
