#include "host/aaplay/frame_png.h"

#include <stdexcept>
#include <vector>

#include "lib/png/png_writer.h"

namespace aaplay {
namespace {

constexpr int MinDigits = 4;

}  // namespace

void WritePng(const std::filesystem::path& path, const fli::Image& image) {
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (uint8_t index : image.pixels) {
    const fli::Rgb8 c = image.palette[index];
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }
  std::string error;
  if (!png::WriteRgb(path.string(), image.width, image.height, rgb.data(), error)) {
    throw std::runtime_error(error);
  }
}

std::string FrameFileName(int number, int count) {
  int digits = MinDigits;
  for (int c = count; c >= 10000; c /= 10) ++digits;
  std::string n = std::to_string(number);
  return std::string(digits > static_cast<int>(n.size()) ? digits - n.size() : 0, '0') + n + ".png";
}

}  // namespace aaplay
