// PNG files of 8-bit RGB pictures, and of RGBA ones for icons.
#pragma once

#include <cstdint>
#include <string>

namespace png {

// `rgb` holds `height` rows of `width` pixels, three bytes each (red, green, blue). False when
// the file cannot be written.
bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb);
// The same with four bytes a pixel, the fourth its opacity.
bool WriteRgba(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace png
