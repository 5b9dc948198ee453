// PNG files of 8-bit RGB pictures.
#pragma once

#include <cstdint>
#include <string>

namespace png {

// `rgb` holds `height` rows of `width` pixels, three bytes each (red, green, blue). False when
// the file cannot be written.
bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace png
