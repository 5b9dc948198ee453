// The decoders of the sub-chunks of a frame, each applied to the image in place. Each one reads
// only its chunk's body and writes only inside the image, or throws DecodeError.
#pragma once

#include <cstdint>
#include <span>

#include "lib/fli/fli_image.h"

namespace fli {

void DecodeColour(std::span<const uint8_t> body, bool six_bit, Image& image);
void DecodeDeltaFli(std::span<const uint8_t> body, Image& image);
void DecodeDeltaFlc(std::span<const uint8_t> body, Image& image);
void DecodeByteRun(std::span<const uint8_t> body, Image& image);
void DecodeCopy(std::span<const uint8_t> body, Image& image);
void DecodeBlack(Image& image);

}  // namespace fli
