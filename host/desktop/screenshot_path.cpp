#include "host/desktop/screenshot_path.h"

namespace desktop {

namespace {
constexpr char Prefix[] = "grunzel-";
constexpr char Extension[] = ".png";
// More screenshots than anyone takes in one second.
constexpr int MostSuffixes = 10000;
}  // namespace

std::string ScreenshotStem(const std::tm& local) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return Prefix + std::string(stamp);
}

std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder,
                                         const std::string& stem) {
  std::error_code ec;
  for (int n = 1; n <= MostSuffixes; ++n) {
    const std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
    const std::filesystem::path path = folder / (name + Extension);
    if (!std::filesystem::exists(path, ec) && !ec) return path;
  }
  return {};
}

}  // namespace desktop
