/*
 * Keeps one process-wide command name for messages.
 */
#include "host/desktop/command_name.h"

#include <cstdio>

namespace desktop {

namespace {

// Built on first use, so a warning before SetCommandName still has a name to show.
std::string& Name() {
  static std::string name = "Grunzel";
  return name;
}

}  // namespace

std::string BaseName(const std::string& path) {
#ifdef _WIN32
  const size_t slash = path.find_last_of("/\\");
#else
  const size_t slash = path.find_last_of('/');
#endif
  // "/usr/bin/grunzel" gives "grunzel"; a path ending in a separator gives an empty name, for
  // which SetCommandName takes the fallback.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetCommandName(const char* argv0, const char* fallback) {
  const std::string base = argv0 ? BaseName(argv0) : "";
  Name() = base.empty() ? fallback : base;
}

const std::string& CommandName() {
  return Name();
}

void Warn(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", CommandName().c_str(), line.c_str());
}

}  // namespace desktop
