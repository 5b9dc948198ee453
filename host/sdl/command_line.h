// Grunzel's command line: the options it knows, each with the line --help prints for it, in one
// table (a new option is one more entry there and one more case where it is handled).
#pragma once

#include <span>
#include <string>

namespace sdlhost {

struct CommandLineOption {
  const char* name;      // "--help"
  const char* argument;  // "N" for an option that takes one, else nullptr
  const char* help;      // what it does, for --help and the manual page
};

std::span<const CommandLineOption> CommandLineOptions();

// The text --help prints: the usage line, what the program is, every option, the exit codes.
std::string HelpText();

// --help or --version among the arguments: prints what it asks for and gives the exit code;
// -1 when neither is there and the game should start.
int AnswerInformationOptions(int argc, char** argv);

}  // namespace sdlhost
