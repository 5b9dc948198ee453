#include "pc/audio/sound_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace pc {

namespace {
constexpr int WavRateHz = 48000;
constexpr int WavBitsPerSample = 16;
constexpr int WavChannels = 1;
constexpr int WavFrameBytes = WavChannels * WavBitsPerSample / 8;
constexpr int WavChunkFrames = 4096;
constexpr int64_t WavHeaderBytes = 44;
constexpr long WavRiffSizeAt = 4;
constexpr long WavDataSizeAt = 40;
// The format's sizes are 32 bits: past them (12 hours of sound) a file would lie about its
// length.
constexpr int64_t WavMostFrames = (int64_t{UINT32_MAX} - WavHeaderBytes) / WavFrameBytes;
// The wave is rendered this far behind the newest event, beyond the resampler's look-ahead, so
// that every event is scheduled before the mix reaches it.
constexpr int64_t WaveLagUs = 10'000;
constexpr int64_t MicrosecondsPerSecond = 1'000'000;
constexpr int64_t MicrosecondsPerMs = 1000;

int64_t FramesAt(int64_t us) {
  us = std::max<int64_t>(0, us);
  return us / MicrosecondsPerSecond * WavRateHz +
         us % MicrosecondsPerSecond * WavRateHz / MicrosecondsPerSecond;
}

std::string Hex2(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}
}  // namespace

std::string FormatMs(int64_t us) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(us / MicrosecondsPerMs),
                static_cast<long long>(us % MicrosecondsPerMs));
  std::string s(text);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

void SoundFiles::File::Put(const std::string& text) {
  if (!f || failed) return;
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    failed = true;
    error_number = errno;
  }
}

void SoundFiles::File::PutLittleEndian(uint32_t value, int bytes) {
  std::string b;
  for (int i = 0; i < bytes; ++i) b += static_cast<char>((value >> (8 * i)) & 0xFF);
  Put(b);
}

SoundFiles::SoundFiles()
    : tracker_([this](const Tone& t) {
        const std::string end = t.end_us == ToneStillSounding ? "" : FormatMs(t.end_us);
        char hz[32];
        std::snprintf(hz, sizeof hz, "%.1f", t.hz);
        tones_.Put(FormatMs(t.start_us) + "," + end + "," + t.device + "," + hz + "\n");
      }) {}

SoundFiles::~SoundFiles() {
  for (File* file : {&fm_, &tones_, &wav_}) {
    if (file->f) std::fclose(file->f);
  }
}

bool SoundFiles::Open(const Paths& paths, std::string& error) {
  for (auto [file, path] : {std::pair{&fm_, &paths.fm_csv}, std::pair{&tones_, &paths.tones_csv},
                            std::pair{&wav_, &paths.wav}}) {
    if (path->empty()) continue;
    file->path = *path;
    file->f = std::fopen(path->c_str(), "wb");
    if (!file->f) {
      error = "cannot write " + *path + ": " + std::strerror(errno);
      return false;
    }
  }
  fm_.Put("ms,reg,value\n");
  tones_.Put("start_ms,end_ms,device,hz\n");
  if (wav_.f) {
    mix_ = std::make_unique<SoundMix>(WavRateHz);
    // The sizes are written when the wave ends.
    wav_.Put("RIFF");
    wav_.PutLittleEndian(0, 4);
    wav_.Put("WAVEfmt ");
    wav_.PutLittleEndian(16, 4);  // format chunk size
    wav_.PutLittleEndian(1, 2);   // integer samples
    wav_.PutLittleEndian(WavChannels, 2);
    wav_.PutLittleEndian(WavRateHz, 4);
    wav_.PutLittleEndian(WavRateHz * WavFrameBytes, 4);
    wav_.PutLittleEndian(WavFrameBytes, 2);
    wav_.PutLittleEndian(WavBitsPerSample, 2);
    wav_.Put("data");
    wav_.PutLittleEndian(0, 4);
  }
  return true;
}

void SoundFiles::OnSoundEvent(const SoundEvent& e) {
  if (e.kind == SoundEventKind::FmWrite) {
    fm_.Put(FormatMs(e.time_us) + "," + Hex2(e.reg) + "," + Hex2(e.value) + "\n");
  }
  if (tones_.f) tracker_.Add(e);
  if (mix_) {
    RenderWaveUntil(e.time_us - WaveLagUs);
    mix_->Schedule(e);
  }
}

void SoundFiles::RenderWaveUntil(int64_t us) {
  const int64_t frames = FramesAt(us);
  if (frames > WavMostFrames) wave_too_long_ = true;
  if (wave_too_long_ || wav_.failed) return;
  std::vector<int16_t> chunk;
  std::string bytes;
  while (wave_frames_ < frames) {
    const int n = static_cast<int>(std::min<int64_t>(WavChunkFrames, frames - wave_frames_));
    chunk.resize(n);
    mix_->Render(chunk.data(), n);
    bytes.resize(static_cast<size_t>(n) * WavFrameBytes);
    for (int i = 0; i < n; ++i) {
      const auto v = static_cast<uint16_t>(chunk[i]);
      bytes[2 * i] = static_cast<char>(v & 0xFF);
      bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    wav_.Put(bytes);
    wave_frames_ += n;
  }
}

bool SoundFiles::PatchWaveHeader() {
  const auto data_bytes = static_cast<uint32_t>(wave_frames_ * WavFrameBytes);
  if (std::fseek(wav_.f, WavRiffSizeAt, SEEK_SET) != 0) return false;
  wav_.PutLittleEndian(static_cast<uint32_t>(WavHeaderBytes - 8) + data_bytes, 4);
  if (std::fseek(wav_.f, WavDataSizeAt, SEEK_SET) != 0) return false;
  wav_.PutLittleEndian(data_bytes, 4);
  return true;
}

bool SoundFiles::Close(int64_t end_us, std::string& error) {
  if (tones_.f) tracker_.Finish();
  if (mix_) {
    RenderWaveUntil(end_us);
    if (!PatchWaveHeader()) wav_.failed = true;
  }
  error.clear();
  for (File* file : {&fm_, &tones_, &wav_}) {
    if (!file->f) continue;
    if (std::fflush(file->f) != 0 && !file->failed) {
      file->failed = true;
      file->error_number = errno;
    }
    if (std::fclose(file->f) != 0 && !file->failed) {
      file->failed = true;
      file->error_number = errno;
    }
    file->f = nullptr;
    if (!error.empty()) continue;
    if (file == &wav_ && wave_too_long_) {
      error = "cannot write " + file->path + ": longer than a WAV file can hold (4 GiB)";
    } else if (file->failed) {
      error = "cannot write " + file->path + ": " + std::strerror(file->error_number);
    }
  }
  return error.empty();
}

}  // namespace pc
