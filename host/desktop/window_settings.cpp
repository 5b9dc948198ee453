#include "host/desktop/window_settings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

namespace desktop {

namespace {

constexpr std::string_view WindowKey = "window";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char Heading[] =
    "# Grunzel's window as it was last closed; the game rewrites the window line.\n";
// Links followed to the file they name, at most (as the kernel's own limit).
constexpr int MostLinks = 40;

std::string Quoted(const std::filesystem::path& file) {
  return "'" + file.string() + "'";
}

// One line of the file: where it starts and ends in the text, without its line end.
struct Line {
  size_t start = 0, end = 0;
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  size_t start = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back({start, end});
    start = next;
  }
  return lines;
}

// The last line of `text` that sets the window, or nothing.
std::optional<Line> WindowLine(std::string_view text) {
  std::optional<Line> found;
  for (const Line& line : LinesOf(text)) {
    const std::string_view content = text.substr(line.start, line.end - line.start);
    if (content.starts_with(WindowKey) && content.substr(WindowKey.size()).starts_with('=')) {
      found = line;
    }
  }
  return found;
}

// Takes the settings from `settings.text`; the first problem goes into `why`.
void Parse(WindowSettings& settings, std::string& why) {
  const std::string_view text = settings.text;
  int number = 0;
  for (const Line& line : LinesOf(text)) {
    ++number;
    const std::string_view content = text.substr(line.start, line.end - line.start);
    if (content.empty() || content[0] == '#') continue;
    if (content.find('=') == std::string_view::npos && why.empty()) {
      why = "line " + std::to_string(number) + " is not KEY=VALUE";
    }
  }
  const std::optional<Line> window = WindowLine(text);
  if (!window) return;
  const size_t value = window->start + WindowKey.size() + 1;
  std::string reason;
  settings.window = ParsePlacement(text.substr(value, window->end - value), &reason);
  if (!settings.window && why.empty()) why = "the window line is no window placement: " + reason;
}

// The text to write: `old` with its window line (or a new one at its end) set to `window`.
std::string WithWindow(const std::string& old, const WindowPlacement& window) {
  const std::string line = std::string(WindowKey) + "=" + FormatPlacement(window);
  if (const std::optional<Line> at = WindowLine(old)) {
    return old.substr(0, at->start) + line + old.substr(at->end);
  }
  std::string text = old;
  if (LinesOf(text).empty()) text += Heading;
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + line + '\n';
}

// The file a path names once its symbolic links are followed (a dangling link: the file it
// would make).
std::filesystem::path LinkTarget(std::filesystem::path file) {
  std::error_code ec;
  for (int i = 0; i < MostLinks && std::filesystem::is_symlink(file, ec); ++i) {
    const std::filesystem::path to = std::filesystem::read_symlink(file, ec);
    if (ec) break;
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  return file;
}

}  // namespace

WindowSettings ReadSettings(const std::filesystem::path& file, std::string& warning) {
  warning.clear();
  WindowSettings settings;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return settings;  // a first start
  settings.writable = false;
  const std::string left = "; it is left as it is";
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > LargestSettingsBytes) {
    warning = "ignored the settings in " + Quoted(file) + ": " +
              (ec ? ec.message() : std::string("too large for a settings file")) + left;
    return settings;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    warning = "cannot read the settings in " + Quoted(file) + ": " + std::strerror(errno) + left;
    return settings;
  }
  settings.text.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    warning = "cannot read the settings in " + Quoted(file) + left;
    settings.text.clear();
    return settings;
  }
  settings.writable = true;
  std::string why;
  Parse(settings, why);
  if (!why.empty()) warning = "in the settings " + Quoted(file) + ", " + why + ": skipped";
  return settings;
}

bool WriteSettings(const std::filesystem::path& file, const WindowSettings& read,
                   const WindowPlacement& window, std::string& error) {
  if (!read.writable) return true;
  const std::filesystem::path target = LinkTarget(file);
  std::error_code ec;
  const std::filesystem::path folder = target.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = "cannot make the settings folder " + Quoted(folder) + ": " + ec.message();
      return false;
    }
  }
  const std::filesystem::file_status old = std::filesystem::status(target, ec);
  // A name of this writer's own beside the target: two games closing at once never write into
  // one file, and the rename stays within one file system.
  std::filesystem::path partial = target;
  partial += "." + std::to_string(std::random_device{}()) + ".new";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << WithWindow(read.text, window);
    out.close();
    if (!out) {
      error = "cannot write the settings to " + Quoted(partial) + ": " + std::strerror(errno);
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  if (std::filesystem::is_regular_file(old)) {
    std::filesystem::permissions(partial, old.permissions(), ec);
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    error = "cannot write the settings to " + Quoted(target) + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace desktop
