// The Windows side of ChildProcessRunner: the child is started by its exact path with a
// command line quoted from the argument vector, so no character of a path changes what runs.
#ifdef _WIN32

#include <windows.h>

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

}  // namespace

int ChildProcessRunner::Run(const std::string& program, const std::string& argument) {
  std::unique_lock lock(mutex_);
  if (stopped_) return -1;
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
  if (!CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return -1;
  }
  CloseHandle(process.hThread);
  // The id, not the handle, is kept for Stop(): the id cannot be reused while this handle is
  // open, and it fits the field on every host.
  running_ = long(process.dwProcessId);
  lock.unlock();

  const DWORD waited = WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exit_code = 0;
  const bool known = waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exit_code);

  lock.lock();
  running_ = 0;
  CloseHandle(process.hProcess);
  return known ? int(exit_code) : -1;
}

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
