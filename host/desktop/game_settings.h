// The settings of one run of the game: read from the user's settings folder at the start, and
// written back at the end with the window as it was closed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "host/desktop/user_folders.h"
#include "host/desktop/window_settings.h"

namespace desktop {

class GameSettings {
 public:
  // Reads settings.txt in the settings folder that `env` names; `warn` gets one line when there
  // is no such folder or the file cannot be taken.
  GameSettings(const Environment& env, const std::function<void(const std::string&)>& warn);

  const WindowSettings& Read() const { return read_; }
  // Writes `window` back (window_settings.h); false, with one line in `error`, when it cannot.
  bool Keep(const WindowPlacement& window, std::string& error) const;

 private:
  std::filesystem::path file_;  // empty without a settings folder
  WindowSettings read_;
};

}  // namespace desktop
