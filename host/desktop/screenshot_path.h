// Names of the player's screenshots: grunzel-YYYY-MM-DD-HHMMSS.png in the pictures folder, and
// for a second one in the same second grunzel-...-2.png, -3.png and so on: a screenshot never
// replaces an earlier one.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace desktop {

// The file name's stem for a screenshot taken at `local` time.
std::string ScreenshotStem(const std::tm& local);

// More screenshots than anyone takes in one second.
inline constexpr int MostScreenshotSuffixes = 10000;

// The `number`th name tried for a screenshot in `folder`: STEM.png for 1, then STEM-2.png,
// STEM-3.png, ... (the first that can be created exclusively is taken, screenshot.h).
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::string& stem,
                                     int number);

}  // namespace desktop
