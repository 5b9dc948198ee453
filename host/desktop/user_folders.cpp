#include "host/desktop/user_folders.h"

#include <cstdlib>

namespace desktop {

namespace {

#ifndef _WIN32
constexpr char PosixFolderName[] = "grunzel";
#endif
constexpr char WindowsFolderName[] = "Grunzel";
constexpr char PicturesName[] = "Pictures";

// The variable's value when it is an absolute path, else empty.
std::filesystem::path AbsoluteFrom(const Environment& env, const char* name) {
  const char* value = env(name);
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path Under(const std::filesystem::path& base, const char* name) {
  return base.empty() ? base : base / name;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

std::filesystem::path SettingsFolder(const Environment& env) {
#ifdef _WIN32
  return Under(AbsoluteFrom(env, "APPDATA"), WindowsFolderName);
#else
  std::filesystem::path base = AbsoluteFrom(env, "XDG_CONFIG_HOME");
  if (base.empty()) base = Under(AbsoluteFrom(env, "HOME"), ".config");
  return Under(base, PosixFolderName);
#endif
}

std::filesystem::path PicturesFolder(const Environment& env) {
#ifdef _WIN32
  return Under(Under(AbsoluteFrom(env, "USERPROFILE"), PicturesName), WindowsFolderName);
#else
  std::filesystem::path chosen = AbsoluteFrom(env, "XDG_PICTURES_DIR");
  if (!chosen.empty()) return chosen;
  return Under(Under(AbsoluteFrom(env, "HOME"), PicturesName), WindowsFolderName);
#endif
}

std::string NoFolderReason(const Environment& env, const char* variable) {
#ifdef _WIN32
  constexpr const char* Home = nullptr;
#else
  constexpr const char* Home = "HOME";
#endif
  // What is wrong with one variable: unset (empty), or set to a relative path.
  const auto problem = [&env](const char* name) -> std::string {
    const char* value = env(name);
    if (!value || !*value) return "";
    return std::string(name) + " is '" + value + "', not an absolute path";
  };
  const std::string own = problem(variable);
  if (!Home) return own.empty() ? std::string(variable) + " is not set" : own;
  const std::string home = problem(Home);
  if (own.empty() && home.empty()) return "neither " + std::string(variable) + " nor HOME is set";
  if (own.empty()) return home + ", and " + variable + " is not set";
  if (home.empty()) return own + ", and HOME is not set";
  return own + ", and " + home;
}

}  // namespace desktop
