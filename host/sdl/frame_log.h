// For bench/cpu.sh: when GRUNZEL_FRAME_LOG names a file, the window writes to it the moment of
// its first present ("first frame at NS", the system clock in nanoseconds) and, once a second,
// how many presents it has made by SDL's tick count ("presents N at MS"). Without the variable it
// does nothing. bench/bare_window writes the same lines to its standard output.
#pragma once

#include <cstdint>
#include <cstdio>

namespace sdlhost {

class FrameLog {
 public:
  FrameLog();
  // Into `to`, which stays open.
  explicit FrameLog(std::FILE* to) : file_(to), owned_(false) {}
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // After each present; `now_ms` is SDL's tick count.
  void Presented(uint64_t now_ms);

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = true;
  uint64_t presents_ = 0;
  uint64_t next_report_ms_ = 0;
};

}  // namespace sdlhost
