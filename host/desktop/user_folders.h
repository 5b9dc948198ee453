// The folders a desktop keeps for a user's programs: where our settings and screenshots go.
//   Linux and the like: $XDG_CONFIG_HOME/grunzel (else ~/.config/grunzel) for settings;
//                       $XDG_PICTURES_DIR (else ~/Pictures/Grunzel) for pictures.
//   Windows:            %APPDATA%\Grunzel for settings; %USERPROFILE%\Pictures\Grunzel.
// Relative paths in these variables are ignored, as the desktop conventions ask.
#pragma once

#include <filesystem>
#include <functional>

namespace desktop {

// Reads an environment variable; nullptr when it is not set. Tests give a table of their own.
using Environment = std::function<const char*(const char*)>;
Environment ProcessEnvironment();

// Empty when the environment names no such folder (no home folder, say).
std::filesystem::path SettingsFolder(const Environment& env);
std::filesystem::path PicturesFolder(const Environment& env);

}  // namespace desktop
