/*
 * Holds the option table and answers the two options that only print something. HelpText builds
 * its option list from the same table that CommandLineOptions hands out, so a new entry shows up
 * in both. AnswerInformationOptions is meant to run before the game starts, and its result decides
 * whether it starts at all.
 */
#include "host/sdl/command_line.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "host/desktop/command_name.h"
#include "pc/console/console.h"

namespace sdlhost {
namespace {

constexpr CommandLineOption Options[] = {
    {"--help", nullptr, "print this help and exit"},
    {"--version", nullptr, "print the version and exit"},
    {"--fullscreen", nullptr, "fill the screen"},
    {"--window", nullptr, "open a window, also when fullscreen was remembered"},
    {"--scale", "N", "open a window of N times 640x480, centred (at most as large as fits)"},
    {"--record", "FILE", "write the game's input to FILE, a script that grunzel-sim replays"},
};

// The option column's width in --help.
constexpr size_t OptionColumn = 16;

}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const CommandLineOption> CommandLineOptions() {
  return Options;
}

std::string HelpText() {
  std::string text =
      "Usage: " + desktop::CommandName() +
      " [OPTION]...\n"
      "\n"
      "Two pigs race on two scrolling lanes and jump over mud baths. Player 1 jumps with Space,\n"
      "Player 2 with a mouse button, or Player 2 is the computer.\n"
      "\n"
      "Keys: Esc, Enter, Space or a click skips the intro. During the race Esc asks whether to\n"
      "quit (Y quits, N goes on). Alt+Enter or F11 toggles fullscreen, Ctrl+F5 saves a\n"
      "640x480 screenshot into the pictures folder, Ctrl+Break ends the game. The window opens\n"
      "where and as it was last closed, always within the screen.\n"
      "\n"
      "Options:\n";
  for (const CommandLineOption& option : Options) {
    std::string left = std::string("  ") + option.name;
    if (option.argument) left += std::string(" ") + option.argument;
    // Pads to column 16 but keeps at least two spaces before the description. "  --help" has 8
    // characters and grows to 16; "  --record FILE" has 15 and grows to 17, so its description
    // starts one column further right.
    left.resize(std::max(left.size() + 2, OptionColumn), ' ');
    text += left + option.help + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 after a confirmed quit or a closed window, 1 when no window can be opened\n"
      "or a driver or font cannot be registered, 2 for an unknown or malformed option,\n" +
      std::to_string(pc::BreakExitCode) + " after Ctrl+Break.\n";
  return text;
}

// Starts at 1 because argv[0] is the program's name. The first of the two options found wins, and
// other arguments are passed over unchecked, so --help answers even behind an unknown option. The
// -1 cannot be mistaken for the exit code 0 of an answered option.
int AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s %s\n", desktop::CommandName().c_str(), GRUNZEL_VERSION);
      return 0;
    }
  }
  return -1;
}

}  // namespace sdlhost
