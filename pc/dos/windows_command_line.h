// The command line of a Windows program built from an argument vector: Windows hands a program
// one string, which the program's runtime splits into its arguments again. Each argument is
// quoted so that it comes back exactly as given, blanks, quotes and backslashes included.
//
// References:
// - Microsoft's C runtime documentation on how a program's command line is parsed into
//   arguments (blanks, double quotes and backslashes before them)
// - the Win32 documentation of CreateProcess and CommandLineToArgvW
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// One argument as it must stand in a command line to be read back unchanged.
std::string QuotedWindowsArgument(std::string_view argument);

// The program's path (always quoted: it cannot hold a quote itself) followed by the arguments.
std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace pc
