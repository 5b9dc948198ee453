// Grunzel: the game in a window.
#include <cstdio>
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
  if (!parsed.error.empty() || !parsed.rest.empty()) {
    const std::string why =
        parsed.error.empty() ? "unknown argument " + parsed.rest.front() : parsed.error;
    desktop::Warn(why + " (see " + desktop::CommandName() + " --help)");
    return host::exit_codes::Usage;
  }
  return sdlhost::RunGrunzel(parsed.options);
}
