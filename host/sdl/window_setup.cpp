#include "host/sdl/window_setup.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/desktop/user_folders.h"
#include "host/desktop/window_settings.h"

namespace sdlhost {
namespace {

std::filesystem::path SettingsPath() {
  const std::filesystem::path folder = desktop::SettingsFolder(desktop::ProcessEnvironment());
  return folder.empty() ? folder : folder / desktop::SettingsFileName;
}

}  // namespace

std::string ProgramFolder() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

desktop::WindowPlacement OpeningPlacement(const desktop::WindowOptions& options) {
  std::optional<desktop::WindowPlacement> remembered;
  const std::filesystem::path settings = SettingsPath();
  std::string warning;
  if (settings.empty()) {
    warning = "no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
  } else {
    const desktop::WindowSettings read = desktop::ReadSettings(settings, warning);
    if (warning.empty()) remembered = read.window;
  }
  if (!warning.empty()) std::fprintf(stderr, "Grunzel: %s\n", warning.c_str());
  SDL_Rect usable{0, 0, desktop::PictureWidth, desktop::PictureHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  std::vector<desktop::Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(i, &d) == 0) displays.push_back({d.x, d.y, d.w, d.h});
  }
  return desktop::ChoosePlacement(remembered, options, {usable.x, usable.y, usable.w, usable.h},
                                  displays);
}

void KeepPlacement(const desktop::WindowPlacement& placement) {
  const std::filesystem::path settings = SettingsPath();
  std::string error;
  if (!settings.empty() && !desktop::WriteSettings(settings, {placement}, error)) {
    std::fprintf(stderr, "Grunzel: %s\n", error.c_str());
  }
}

}  // namespace sdlhost
