// The intro's colours: the race screen's 16 EGA colours, entry 3 turned pig pink as during the
// race, each as a 64-level DAC value.
#pragma once

#include <cstdint>

#include "lib/fli/fli_image.h"
#include "pc/video/colours.h"

namespace intro {

namespace colour {
using namespace pc::colour;
// Entry 3 is the pigs' pink, as during the race.
inline constexpr uint8_t PigPink = Cyan;
}  // namespace colour

// The full palette at `brightness` 0..1 (0 black, 1 the colours themselves).
fli::Palette6 IntroPalette(double brightness);

}  // namespace intro
