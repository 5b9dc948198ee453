// Starts a program with one argument and waits for it to end. The program is started from an
// argument vector, never through a shell, so no character of a path changes what runs.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace pc {

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // The program's exit code, or -1 when it could not be started.
  virtual int Run(const std::string& program, const std::string& argument) = 0;
};

// Runs programs as child processes of this one. Stop() (from any thread) ends a running
// child at once, as when the player closes the game's window while the intro plays.
class ChildProcessRunner final : public ProgramRunner {
 public:
  int Run(const std::string& program, const std::string& argument) override;
  void Stop();
  // Gives every child started from now on the environment variable `name` with `value` (from
  // any thread), as the game's window tells the intro player where it is.
  void SetChildVariable(const std::string& name, const std::string& value);

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> child_variables_;
  long running_ = 0;  // process id (or handle) of the running child, 0 when none
  bool stopped_ = false;
};

}  // namespace pc
