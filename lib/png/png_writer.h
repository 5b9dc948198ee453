// PNG files of 8-bit RGB pictures, and of RGBA ones for icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// `rgb` holds `height` rows of `width` pixels, three bytes each (red, green, blue). False when
// the picture could not be encoded or the file not written whole (a full disk, a folder that
// cannot be written), with one line in `error` naming the file and the reason.
bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb,
              std::string& error);
bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb);
// The PNG file's bytes for the same picture, in memory; false when it cannot be encoded.
bool EncodeRgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& png);
// The same with four bytes a pixel, the fourth its opacity.
bool WriteRgba(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace png
