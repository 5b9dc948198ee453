// Writes 8-bit RGB pictures as PNG files, for screenshots and the simulated host's shots.
#pragma once

#include <string>

#include "lib/png/png_writer.h"
#include "pc/video/screen_render.h"

namespace host {

inline bool WritePng(const std::string& path, const pc::RgbImage& image) {
  return png::WriteRgb(path, image.width, image.height, image.rgb.data());
}
// False, with one line in `error` naming the file and the reason, when it is not written whole.
inline bool WritePng(const std::string& path, const pc::RgbImage& image, std::string& error) {
  return png::WriteRgb(path, image.width, image.height, image.rgb.data(), error);
}

}  // namespace host
