// The folders a desktop keeps for a user's programs: where our settings and screenshots go.
//   Linux and the like: $XDG_CONFIG_HOME/grunzel (else ~/.config/grunzel) for settings;
//                       $XDG_PICTURES_DIR (else ~/Pictures/Grunzel) for pictures.
//   Windows:            %APPDATA%\Grunzel for settings; %USERPROFILE%\Pictures\Grunzel.
// Relative paths in these variables are ignored, as the desktop conventions ask (a relative
// HOME too: it would name another folder in every folder the game is started from).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace desktop {

// Reads an environment variable; nullptr when it is not set. Tests give a table of their own.
using Environment = std::function<const char*(const char*)>;
Environment ProcessEnvironment();

// Empty when the environment names no such folder (no home folder, say).
std::filesystem::path SettingsFolder(const Environment& env);
std::filesystem::path PicturesFolder(const Environment& env);

// The variable that names a folder before the home folder does.
#ifdef _WIN32
inline constexpr char SettingsVariable[] = "APPDATA";
inline constexpr char PicturesVariable[] = "USERPROFILE";
#else
inline constexpr char SettingsVariable[] = "XDG_CONFIG_HOME";
inline constexpr char PicturesVariable[] = "XDG_PICTURES_DIR";
#endif
// Why the environment names no folder through `variable` (SettingsVariable or
// PicturesVariable) or the home folder, for a message: "neither XDG_CONFIG_HOME nor HOME is
// set", "HOME is 'ann', not an absolute path, and XDG_CONFIG_HOME is not set".
std::string NoFolderReason(const Environment& env, const char* variable);

}  // namespace desktop
