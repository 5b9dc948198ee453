#include "pc/dos/program_runner.h"

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string_view>
#include <vector>

extern char** environ;
#endif

namespace pc {

void ChildProcessRunner::SetChildVariable(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  child_variables_[name] = value;
}

#ifndef _WIN32

namespace {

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

}  // namespace

int ChildProcessRunner::Run(const std::string& program, const std::string& argument) {
  std::unique_lock lock(mutex_);
  if (stopped_) return -1;
  std::string arg0 = program, arg1 = argument;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  std::vector<std::string> environment = ChildEnvironment(child_variables_);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  running_ = pid;
  lock.unlock();

  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);

  lock.lock();
  running_ = 0;
  if (waited < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcessRunner::Stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  if (running_ != 0) kill(static_cast<pid_t>(running_), SIGTERM);
}

#endif

}  // namespace pc
