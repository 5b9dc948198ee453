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

// The first of STEM.png, STEM-2.png, STEM-3.png, ... that does not exist in `folder`; empty when
// all of a great many do.
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder,
                                         const std::string& stem);

}  // namespace desktop
