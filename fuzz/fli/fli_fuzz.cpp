// libFuzzer target for the FLI/FLC decoder: any input must either decode or end in DecodeError,
// with no access outside its buffers (AddressSanitizer watches) and in bounded time.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/fli/fli_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    fli::Decoder decoder(std::span<const uint8_t>(data, size));
    while (decoder.DecodeNext()) {
    }
  } catch (const fli::DecodeError&) {
  }
  return 0;
}
