// The DOS services the game uses: the full path of the running executable, the change of
// current drive and directory, running a program and waiting for it, and the program's end.
//
// References:
// - the DOS programmer's reference for interrupt 21h: functions 0Eh (select drive), 3Bh
//   (change directory), 4Bh (execute program), 4Ch (terminate with a return code), the
//   program's path after its environment block, and the DOS error codes
//
// A failed change of directory ends the program the way the runtime reports an input/output
// error: one line on standard error naming the directory and the reason, and the DOS error
// number as exit code (2 file not found, 3 path not found, 5 access denied, 15 invalid drive).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc/dos/program_runner.h"

namespace pc {

namespace dos_error {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidDrive = 15;
}  // namespace dos_error

// Where the program's standard output and standard error go.
struct StandardStreams {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
};

class Dos {
 public:
  Dos(std::string executable_path, ProgramRunner& runner, StandardStreams& streams)
      : executable_path_(std::move(executable_path)), runner_(runner), streams_(streams) {}

  const std::string& ExecutablePath() const { return executable_path_; }

  // Selects the drive when `dir` starts with a drive letter and a colon (Windows only), then
  // makes the rest the current directory (nothing after the colon: the drive's directory stays).
  // Ends the program on failure.
  void ChangeDirectory(const std::string& dir);
  // Runs `program` with `argument`; a program that cannot start is simply not run.
  void Exec(const std::string& program, const std::string& argument) {
    runner_.Run(program, argument);
  }

 private:
  std::string executable_path_;
  ProgramRunner& runner_;
  StandardStreams& streams_;
};

// The DOS error number for a failed change to a directory, from the host's error number.
int DosErrorOfErrno(int error_number);

}  // namespace pc
