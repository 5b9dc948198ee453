// The game window's settings kept between runs: a small text file, settings.txt in the user's
// settings folder (host/desktop/user_folders.h), of KEY=VALUE lines:
//   window=X,Y,WIDTH,HEIGHT[,fullscreen]    (see host/desktop/window_placement.h)
// Lines starting with '#' and keys this version does not know are skipped. A file that cannot be
// read or makes no sense gives the defaults with one line of warning; it never stops the game.
#pragma once

#include <filesystem>
#include <string>

#include "host/desktop/window_placement.h"

namespace desktop {

inline constexpr char SettingsFileName[] = "settings.txt";
// Anything larger is no settings file of ours.
inline constexpr std::uintmax_t LargestSettingsBytes = 4096;

struct WindowSettings {
  WindowPlacement window;
  bool operator==(const WindowSettings&) const = default;
};

// The settings in `file`; the defaults, with `warning` set to one line saying why, when it is
// missing, empty, unreadable or malformed.
WindowSettings ReadSettings(const std::filesystem::path& file, std::string& warning);

// Writes `settings` to `file` (making its folder), replacing the old file only once the new one
// is whole; false, with one line in `error`, when it cannot.
bool WriteSettings(const std::filesystem::path& file, const WindowSettings& settings,
                   std::string& error);

}  // namespace desktop
