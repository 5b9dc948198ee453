/*
 * Ties the settings file to one run: the constructor finds and reads it, and Keep writes to the
 * same path.
 */
#include "host/desktop/game_settings.h"

namespace desktop {

GameSettings::GameSettings(const Environment& env,
                           const std::function<void(const std::string&)>& warn) {
  const std::filesystem::path folder = SettingsFolder(env);
  if (folder.empty()) {
    warn("no settings folder (" + NoFolderReason(env, SettingsVariable) + ")");
    return;
  }
  file_ = folder / SettingsFileName;
  std::string warning;
  read_ = ReadSettings(file_, warning);
  if (!warning.empty()) warn(warning);
}

bool GameSettings::Keep(const WindowPlacement& window, std::string& error) const {
  // Without a settings folder there is nothing to write, which counts as success.
  return file_.empty() || WriteSettings(file_, read_, window, error);
}

}  // namespace desktop
