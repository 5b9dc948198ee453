#include "host/desktop/screenshot_path.h"

namespace desktop {

namespace {
constexpr char Prefix[] = "grunzel-";
constexpr char Extension[] = ".png";
}  // namespace

std::string ScreenshotStem(const std::tm& local) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return Prefix + std::string(stamp);
}

std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::string& stem,
                                     int number) {
  const std::string name = number <= 1 ? stem : stem + "-" + std::to_string(number);
  return folder / (name + Extension);
}

}  // namespace desktop
