#include "pc/audio/sound_recorder.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "pc/audio/sound_mix.h"
#include "pc/audio/tone_log.h"

namespace pc {

namespace {
constexpr int WavRateHz = 48000;
constexpr int WavBitsPerSample = 16;
constexpr int WavChannels = 1;
constexpr int WavChunkFrames = 4096;
constexpr int64_t WavHeaderBytes = 44;
constexpr int64_t MicrosecondsPerSecond = 1'000'000;
constexpr int64_t MicrosecondsPerMs = 1000;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A write that failed on the way (a full disk) leaves the stream's error flag set: the file is
// short even when the final flush and close succeed.
bool Close(File file) {
  const bool written = std::ferror(file.get()) == 0;
  return std::fclose(file.release()) == 0 && written;
}

// Milliseconds of machine time, exact: "12" for a whole millisecond, else "12.5", "12.345".
std::string Ms(int64_t us) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(us / MicrosecondsPerMs),
                static_cast<long long>(us % MicrosecondsPerMs));
  std::string s(text);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

void PutLittleEndian(std::FILE* f, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}
}  // namespace

void SoundRecorder::OnSoundEvent(const SoundEvent& event) {
  events_.push_back(event);
}

bool SoundRecorder::WriteFmCsv(const std::string& path) const {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::fputs("ms,reg,value\n", f.get());
  for (const SoundEvent& e : events_) {
    if (e.kind != SoundEventKind::FmWrite) continue;
    std::fprintf(f.get(), "%s,%02X,%02X\n", Ms(e.time_us).c_str(), e.reg, e.value);
  }
  return Close(std::move(f));
}

bool SoundRecorder::WriteTonesCsv(const std::string& path, int64_t end_us) const {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::fputs("start_ms,end_ms,device,hz\n", f.get());
  for (const Tone& t : ToneLog(events_, end_us)) {
    const std::string end = t.end_us == ToneStillSounding ? "" : Ms(t.end_us);
    std::fprintf(f.get(), "%s,%s,%s,%.1f\n", Ms(t.start_us).c_str(), end.c_str(), t.device.c_str(),
                 t.hz);
  }
  return Close(std::move(f));
}

bool SoundRecorder::WriteWav(const std::string& path, int64_t end_us) const {
  const int64_t us = std::max<int64_t>(0, end_us);
  const int64_t frames = us / MicrosecondsPerSecond * WavRateHz +
                         us % MicrosecondsPerSecond * WavRateHz / MicrosecondsPerSecond;
  // The format's sizes are 32 bits: past them (12 hours of sound) a file would lie about
  // its length, so none is written.
  if (frames > (int64_t{UINT32_MAX} - WavHeaderBytes) / (WavChannels * WavBitsPerSample / 8)) {
    return false;
  }
  const auto data_bytes = static_cast<uint32_t>(frames * WavChannels * WavBitsPerSample / 8);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::fputs("RIFF", f.get());
  PutLittleEndian(f.get(), WavHeaderBytes - 8 + data_bytes, 4);
  std::fputs("WAVEfmt ", f.get());
  PutLittleEndian(f.get(), 16, 4);  // format chunk size
  PutLittleEndian(f.get(), 1, 2);   // integer samples
  PutLittleEndian(f.get(), WavChannels, 2);
  PutLittleEndian(f.get(), WavRateHz, 4);
  PutLittleEndian(f.get(), WavRateHz * WavChannels * WavBitsPerSample / 8, 4);
  PutLittleEndian(f.get(), WavChannels * WavBitsPerSample / 8, 2);
  PutLittleEndian(f.get(), WavBitsPerSample, 2);
  std::fputs("data", f.get());
  PutLittleEndian(f.get(), data_bytes, 4);

  SoundMix mix(WavRateHz);
  for (const SoundEvent& e : events_) {
    if (e.time_us <= end_us) mix.Schedule(e);
  }
  std::vector<int16_t> chunk(WavChunkFrames);
  for (int64_t done = 0; done < frames; done += WavChunkFrames) {
    const int n = static_cast<int>(std::min<int64_t>(WavChunkFrames, frames - done));
    mix.Render(chunk.data(), n);
    for (int i = 0; i < n; ++i) PutLittleEndian(f.get(), static_cast<uint16_t>(chunk[i]), 2);
  }
  return Close(std::move(f));
}

}  // namespace pc
