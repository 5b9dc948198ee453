// The command as the player started it, so that a message names what the player typed:
// `grunzel` from the installed link, `Grunzel` in the build folder.
#pragma once

#include <string>

namespace desktop {

// Takes the base name of `argv0`; `fallback` when it has none.
void SetCommandName(const char* argv0, const char* fallback);
const std::string& CommandName();
// The base name of a program's path (both separators on Windows); empty for an empty path.
std::string BaseName(const std::string& path);

// One line on standard error, after the command's name: "grunzel: LINE".
void Warn(const std::string& line);

}  // namespace desktop
