// Starts a program with one argument and waits for it to end. The program is started from an
// argument vector, never through a shell, so no character of a path changes what runs.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace pc {

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // The program's exit code, or -1 when it could not be started or did not exit by itself.
  virtual int Run(const std::string& program, const std::string& argument) = 0;
};

// How a child's run ended.
struct ChildOutcome {
  enum class Kind {
    NotStarted,  // no such program, or the runner was stopped before
    Exited,      // `code` is its exit code
    Signalled,   // ended by signal `code` (POSIX)
    TimedOut,    // ran past its wall-time bound and was ended
  };
  Kind kind = Kind::NotStarted;
  int code = 0;
};

// "7", "signal 11", "not-started", "timed-out": what a log says of an outcome.
std::string DescribeOutcome(const ChildOutcome& outcome);

// Runs programs as child processes of this one. A child dies with this process, however this
// one ends (on Linux it is sent SIGKILL when its parent goes; on Windows it runs in a job that
// closes with this process).
class ChildProcessRunner final : public ProgramRunner {
 public:
  // How long a child asked to end (by Stop() or its bound) has before it is killed.
  static constexpr std::chrono::milliseconds EndGrace{500};

  int Run(const std::string& program, const std::string& argument) override;
  // As Run; a child still running after `wall_limit` (when given) is asked to end, and killed
  // after EndGrace.
  ChildOutcome RunChild(const std::string& program, const std::string& argument,
                        std::optional<std::chrono::milliseconds> wall_limit = {});
  // From any thread: ends a running child (as when the player closes the game's window while
  // the intro plays), and every later run before it starts.
  void Stop();
  // A flag that a signal handler may set (a lock-free atomic store is safe there): once it is
  // set, a running child is ended as by Stop(). POSIX only.
  void StopWhenSet(const std::atomic<bool>* flag) { stop_flag_ = flag; }

  // Gives every child started from now on the environment variable `name` with `value` (from
  // any thread), as the game's window tells the intro player where it is.
  void SetChildVariable(const std::string& name, const std::string& value);
  // Runs on the running thread before each child starts (the game's window then shows what the
  // game drew last). Set it before the first run.
  void SetRunListener(std::function<void()> listener) { run_listener_ = std::move(listener); }
  // Runs on the running thread after each child ended (the game's window then takes what the
  // intro player told it). Set it before the first run.
  void SetEndListener(std::function<void()> listener) { end_listener_ = std::move(listener); }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> child_variables_;
  long running_ = 0;  // process id of the running child, 0 when none
  bool stopped_ = false;
  std::chrono::steady_clock::time_point stopped_at_;
  const std::atomic<bool>* stop_flag_ = nullptr;
  std::function<void()> run_listener_;
  std::function<void()> end_listener_;
};

}  // namespace pc
