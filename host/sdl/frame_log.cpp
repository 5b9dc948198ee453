#include "host/sdl/frame_log.h"

#include <chrono>
#include <cstdlib>

namespace sdlhost {

namespace {
constexpr char FrameLogVariable[] = "GRUNZEL_FRAME_LOG";
constexpr uint64_t ReportEveryMs = 1000;
}  // namespace

FrameLog::FrameLog() {
  if (const char* path = std::getenv(FrameLogVariable)) file_ = std::fopen(path, "w");
}

FrameLog::~FrameLog() {
  if (file_ && owned_) std::fclose(file_);
}

void FrameLog::Presented(uint64_t now_ms) {
  if (!file_) return;
  if (presents_++ == 0) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::fprintf(file_, "first frame at %lld\n", static_cast<long long>(ns));
    next_report_ms_ = now_ms;
  }
  if (now_ms >= next_report_ms_) {
    std::fprintf(file_, "presents %llu at %llu\n", static_cast<unsigned long long>(presents_),
                 static_cast<unsigned long long>(now_ms));
    std::fflush(file_);
    next_report_ms_ = now_ms + ReportEveryMs;
  }
}

}  // namespace sdlhost
