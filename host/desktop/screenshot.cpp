#include "host/desktop/screenshot.h"

#include <vector>

#include "host/desktop/picture_fit.h"
#include "host/desktop/screenshot_path.h"
#include "host/desktop/sharp_resize.h"
#include "lib/files/whole_write.h"
#include "lib/png/png_writer.h"

namespace desktop {

namespace {

std::vector<uint8_t> RgbBytes(const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (uint32_t pixel : pixels) {
    rgb.push_back(static_cast<uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<uint8_t>(pixel));
  }
  return rgb;
}

}  // namespace

ScreenshotResult SaveScreenshot(const pc::VideoState& state, const pc::ScreenOverlay& overlay,
                                const std::filesystem::path& folder, const std::tm& local) {
  ScreenshotResult result;
  if (folder.empty()) {
    result.error = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
    return result;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return result;
  }
  pc::XrgbImage picture;
  pc::RenderScreen(state, overlay, picture);
  const std::vector<uint32_t> shown =
      SharpResize(picture.pixels, picture.width, picture.height, PictureWidth, PictureHeight);
  std::vector<uint8_t> png;
  if (!png::EncodeRgb(PictureWidth, PictureHeight, RgbBytes(shown).data(), png)) {
    result.error = "cannot encode the picture";
    return result;
  }
  // The first name nobody has: each is created exclusively, so that two games saving at once
  // never write into one file, and a link planted at a name is passed by.
  for (int n = 1; n <= MostScreenshotSuffixes; ++n) {
    result.path = ScreenshotPath(folder, ScreenshotStem(local), n);
    bool taken = false;
    if (files::WriteNewWhole(result.path.string(), png.data(), png.size(), taken, result.error)) {
      result.error.clear();
      result.saved = true;
      return result;
    }
    if (!taken) return result;
  }
  result.error = "no free screenshot name in " + folder.string();
  return result;
}

}  // namespace desktop
