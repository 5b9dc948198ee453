// The game window's settings kept between runs: a small text file, settings.txt in the user's
// settings folder (host/desktop/user_folders.h), of KEY=VALUE lines:
//   window=X,Y,WIDTH,HEIGHT[,fullscreen]    (see host/desktop/window_placement.h)
// Lines starting with '#', empty lines and keys this version does not know are skipped on
// reading and kept, in their order, when the file is written again; a UTF-8 byte-order mark at
// the start is skipped too. A line that makes no sense gives its default with one line of
// warning; it never stops the game. A file that exists but cannot be read is never written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/desktop/window_placement.h"

namespace desktop {

inline constexpr char SettingsFileName[] = "settings.txt";
// Anything larger is no settings file of ours.
inline constexpr std::uintmax_t LargestSettingsBytes = 4096;

struct WindowSettings {
  std::optional<WindowPlacement> window;  // nothing when the file holds no good window line
  // The file's text as read, written back with only the window's line changed.
  std::string text;
  // False when the file is there but could not be read (or is no settings file of ours): it is
  // then left as it is.
  bool writable = true;
};

// The settings in `file`. A missing file gives the defaults silently; an unreadable or
// malformed one gives the defaults with `warning` set to one line saying why.
WindowSettings ReadSettings(const std::filesystem::path& file, std::string& warning);

// Writes `read` back to `file` with `window` in its window line, replacing the old file only
// once the new one is whole. Through a symbolic link the link's target is written, and an
// existing file keeps its permissions. Nothing is written when `read` was not writable. False,
// with one line in `error`, when it cannot be written.
bool WriteSettings(const std::filesystem::path& file, const WindowSettings& read,
                   const WindowPlacement& window, std::string& error);

}  // namespace desktop
