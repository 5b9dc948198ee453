/*
 * Encodes pictures as PNG in memory with stb_image_write, whose implementation is compiled into
 * this source and so must not be compiled into another one of the program. The library hands its
 * output to Append, which collects it in a vector. EncodeRgb returns that vector to the caller,
 * while the file writers go through WritePixels, which passes the finished bytes on to be written.
 */
#include "lib/png/png_writer.h"

#include <vector>

#include "lib/files/whole_write.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace png {

namespace {
constexpr int RgbBytes = 3;
constexpr int RgbaBytes = 4;

// Has the signature the library asks of its callback; context is the vector given with the call.
// Adding at the end keeps the output in order however many pieces it comes in.
void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  const auto* from = static_cast<const uint8_t*>(data);
  bytes->insert(bytes->end(), from, from + size);
}

// The picture is encoded in memory and written in one checked piece: the library's own file
// output ignores what its writes and its close return.
bool WritePixels(const std::string& path, int width, int height, int bytes_per_pixel,
                 const uint8_t* pixels, std::string& error) {
  std::vector<uint8_t> encoded;
  // The last argument is the distance between rows in bytes. Rows must follow each other without
  // padding: 64 RGB pixels make 192 bytes.
  if (stbi_write_png_to_func(Append, &encoded, width, height, bytes_per_pixel, pixels,
                             width * bytes_per_pixel) == 0) {
    error = "cannot encode " + path + " as a PNG picture";
    return false;
  }
  return files::WriteWhole(path, encoded.data(), encoded.size(), error);
}
}  // namespace

bool EncodeRgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& png) {
  // Append only adds, so without this a reused vector would keep its old bytes before the new
  // picture.
  png.clear();
  return stbi_write_png_to_func(Append, &png, width, height, RgbBytes, rgb, width * RgbBytes) != 0;
}

bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb,
              std::string& error) {
  return WritePixels(path, width, height, RgbBytes, rgb, error);
}

// For callers that need only success or failure; the reason is dropped.
bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb) {
  std::string error;
  return WriteRgb(path, width, height, rgb, error);
}

bool WriteRgba(const std::string& path, int width, int height, const uint8_t* rgba) {
  std::string error;
  return WritePixels(path, width, height, RgbaBytes, rgba, error);
}

}  // namespace png
