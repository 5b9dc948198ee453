#include "host/desktop/window_settings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace desktop {

namespace {

constexpr char WindowKey[] = "window";
constexpr char Heading[] =
    "# Grunzel's window as it was last closed; the game rewrites this file.\n";

std::string Quoted(const std::filesystem::path& file) {
  return "'" + file.string() + "'";
}

// Fills `settings` from the file's text; false with the reason in `why` for text that is not a
// settings file.
bool Parse(const std::string& text, WindowSettings& settings, std::string& why) {
  std::istringstream lines(text);
  std::string line;
  bool any = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      why = "line " + std::to_string(number) + " is not KEY=VALUE";
      return false;
    }
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == WindowKey) {
      const std::optional<WindowPlacement> window = ParsePlacement(value);
      if (!window) {
        why = "line " + std::to_string(number) + " is no window placement";
        return false;
      }
      settings.window = *window;
      any = true;
    }
  }
  if (!any) why = "it holds no settings";
  return any;
}

}  // namespace

WindowSettings ReadSettings(const std::filesystem::path& file, std::string& warning) {
  warning.clear();
  const WindowSettings defaults;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    warning = "no settings in " + Quoted(file) + " yet; the window opens as it always does";
    return defaults;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > LargestSettingsBytes) {
    warning = "ignored the settings in " + Quoted(file) + ": " +
              (ec ? ec.message() : std::string("too large for a settings file"));
    return defaults;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) {
    warning = "cannot read the settings in " + Quoted(file);
    return defaults;
  }
  WindowSettings settings;
  std::string why;
  if (!Parse(text, settings, why)) {
    warning = "ignored the settings in " + Quoted(file) + ": " + why;
    return defaults;
  }
  return settings;
}

bool WriteSettings(const std::filesystem::path& file, const WindowSettings& settings,
                   std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A name of this writer's own: two games closing at once never write into one file.
  std::filesystem::path partial = file;
  partial += "." + std::to_string(std::random_device{}()) + ".new";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << Heading << WindowKey << '=' << FormatPlacement(settings.window) << '\n';
    out.close();
    if (!out) {
      error = "cannot write the settings to " + Quoted(partial) + ": " + std::strerror(errno);
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot write the settings to " + Quoted(file) + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace desktop
