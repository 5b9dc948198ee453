// Grunzel: the game in a window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/desktop/command_name.h"
#include "host/desktop/window_options.h"
#include "host/events/exit_codes.h"
#include "host/sdl/command_line.h"
#include "host/sdl/sdl_host.h"

int main(int argc, char** argv) {
  desktop::SetCommandName(argc > 0 ? argv[0] : nullptr, "Grunzel");
  if (const int answered = sdlhost::AnswerInformationOptions(argc, argv); answered >= 0) {
    return answered;
  }
  const desktop::ParsedWindowOptions parsed =
      desktop::ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
  // --record FILE: the session's input as a script for grunzel-sim.
  std::vector<std::string> rest = parsed.rest;
  std::string record;
  if (rest.size() >= 2 && rest[0] == "--record") {
    // Absolute now: the game may change the working folder before the file is written.
    std::error_code ec;
    record = std::filesystem::absolute(rest[1], ec).string();
    rest.erase(rest.begin(), rest.begin() + 2);
  }
  if (!parsed.error.empty() || !rest.empty()) {
    const std::string why = parsed.error.empty()
                                ? (rest.front() == "--record" ? "--record needs a FILE"
                                                              : "unknown argument " + rest.front())
                                : parsed.error;
    desktop::Warn(why + " (see " + desktop::CommandName() + " --help)");
    return host::exit_codes::Usage;
  }
  return sdlhost::RunGrunzel(parsed.options, record);
}
