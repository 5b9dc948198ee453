// The Windows side of ChildProcessRunner: the child is started by its exact path with a
// command line quoted from the argument vector, so no character of a path changes what runs,
// and runs in a job that ends it with this process.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/dos/program_runner.h"
#include "pc/dos/windows_command_line.h"

namespace pc {

namespace {

// Paths arrive as UTF-8 (the hosts' convention); text that is not UTF-8 is taken in the
// system's code page.
std::wstring Wide(const std::string& text) {
  for (UINT code_page : {UINT(CP_UTF8), UINT(CP_ACP)}) {
    const DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length =
        MultiByteToWideChar(code_page, flags, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0 && !text.empty()) continue;
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(code_page, flags, text.data(), int(text.size()), wide.data(), length);
    return wide;
  }
  return {};
}

// The exit code Windows gives a child ended by Stop().
constexpr UINT StoppedExitCode = 1;

// Every child runs in this job; the job ends its processes when its last handle closes, which
// happens when this process ends, however it ends.
HANDLE ChildJob() {
  static const HANDLE job = [] {
    HANDLE j = CreateJobObjectW(nullptr, nullptr);
    if (!j) return j;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return j;
  }();
  return job;
}

}  // namespace

ChildOutcome ChildProcessRunner::RunChild(const std::string& program, const std::string& argument,
                                          std::optional<std::chrono::milliseconds> wall_limit) {
  std::unique_lock lock(mutex_);
  if (stopped_) return {};
  const std::wstring application = Wide(program);
  std::wstring command_line = Wide(WindowsCommandLine(program, {argument}));
  // The child inherits this process's environment; the lock keeps two starts from mixing.
  for (const auto& [name, value] : child_variables_) {
    SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The application name is the file that runs; the command line only tells it its arguments.
  // The child starts suspended, so that it is in the job before it can start children of its
  // own.
  if (!CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
    return {};
  }
  if (HANDLE job = ChildJob()) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  // The id, not the handle, is kept for Stop(): the id cannot be reused while this handle is
  // open, and it fits the field on every host.
  running_ = long(process.dwProcessId);
  lock.unlock();

  const DWORD wait_ms =
      wall_limit ? DWORD(std::min<int64_t>(wall_limit->count(), INFINITE - 1)) : INFINITE;
  DWORD waited = WaitForSingleObject(process.hProcess, wait_ms);
  const bool timed_out = waited == WAIT_TIMEOUT;
  if (timed_out) {
    TerminateProcess(process.hProcess, StoppedExitCode);
    waited = WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD exit_code = 0;
  const bool known = waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exit_code);

  lock.lock();
  running_ = 0;
  CloseHandle(process.hProcess);
  if (timed_out) return {ChildOutcome::Kind::TimedOut, 0};
  if (!known) return {};
  return {ChildOutcome::Kind::Exited, int(exit_code)};
}

// Windows has no request to end that a program could ignore: the child ends at once.
void ChildProcessRunner::Stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  if (running_ == 0) return;
  if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(running_))) {
    TerminateProcess(child, StoppedExitCode);
    CloseHandle(child);
  }
}

}  // namespace pc

#endif
