#include "pc/dos/program_runner.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;
#endif

namespace pc {

std::string DescribeOutcome(const ChildOutcome& outcome) {
  switch (outcome.kind) {
    case ChildOutcome::Kind::NotStarted:
      return "not-started";
    case ChildOutcome::Kind::Exited:
      return std::to_string(outcome.code);
    case ChildOutcome::Kind::Signalled:
      return "signal " + std::to_string(outcome.code);
    case ChildOutcome::Kind::TimedOut:
      return "timed-out";
  }
  return "not-started";
}

void ChildProcessRunner::SetChildVariable(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  child_variables_[name] = value;
}

int ChildProcessRunner::Run(const std::string& program, const std::string& argument) {
  if (run_listener_) run_listener_();
  const ChildOutcome outcome = RunChild(program, argument);
  if (end_listener_) end_listener_();
  return outcome.kind == ChildOutcome::Kind::Exited ? outcome.code : -1;
}

#ifndef _WIN32

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting run looks whether its child has ended or must be ended.
constexpr std::chrono::milliseconds PollInterval{5};
constexpr int ExecFailedCode = 127;

// Starts the child; its process id, or -1 when the program could not be started (the child
// reports a failed exec through a pipe that a successful exec closes).
// This process's environment with `variables` in place of any of the same names.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& variables) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    if (!variables.contains(std::string(text.substr(0, text.find('=')))))
      entries.emplace_back(text);
  }
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

pid_t Spawn(const std::string& program, const std::string& argument,
            const std::map<std::string, std::string>& variables) {
  std::string arg0 = program, arg1 = argument;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  // Made before the fork: the child may only make async-signal-safe calls.
  std::vector<std::string> environment = ChildEnvironment(variables);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
#ifdef __linux__
  const pid_t parent = getpid();
#endif
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to the exec.
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(ExecFailedCode);  // the parent went before the line above
#endif
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(program.c_str(), argv, envp.data());
    const int error = errno;
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    _exit(ExecFailedCode);
  }
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return -1;
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == sizeof error) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return -1;
  }
  return pid;
}

}  // namespace

ChildOutcome ChildProcessRunner::RunChild(const std::string& program, const std::string& argument,
                                          std::optional<std::chrono::milliseconds> wall_limit) {
  std::unique_lock lock(mutex_);
  if (stopped_ || (stop_flag_ && *stop_flag_)) return {};
  const pid_t pid = Spawn(program, argument, child_variables_);
  if (pid < 0) return {};
  running_ = pid;
  lock.unlock();

  const Clock::time_point started = Clock::now();
  bool timed_out = false, killed = false;
  std::optional<Clock::time_point> asked_to_end;
  auto ask_to_end = [&](Clock::time_point at) {
    if (!asked_to_end || at < *asked_to_end) asked_to_end = at;
  };
  int status = 0;
  for (;;) {
    const pid_t waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid) break;
    if (waited < 0 && errno != EINTR) {
      lock.lock();
      running_ = 0;
      return {};
    }
    const Clock::time_point now = Clock::now();
    if (!timed_out && wall_limit && now - started >= *wall_limit) {
      timed_out = true;
      ask_to_end(now);
      kill(pid, SIGTERM);
    }
    if (stop_flag_ && *stop_flag_) {
      Stop();
      stop_flag_ = nullptr;
    }
    lock.lock();
    if (stopped_) ask_to_end(stopped_at_);
    lock.unlock();
    if (!killed && asked_to_end && now - *asked_to_end >= EndGrace) {
      kill(pid, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(PollInterval);
  }

  lock.lock();
  running_ = 0;
  if (timed_out) return {ChildOutcome::Kind::TimedOut, 0};
  if (WIFEXITED(status)) return {ChildOutcome::Kind::Exited, WEXITSTATUS(status)};
  return {ChildOutcome::Kind::Signalled, WTERMSIG(status)};
}

void ChildProcessRunner::Stop() {
  std::lock_guard lock(mutex_);
  if (!stopped_) stopped_at_ = Clock::now();
  stopped_ = true;
  if (running_ != 0) kill(static_cast<pid_t>(running_), SIGTERM);
}

#endif

}  // namespace pc
