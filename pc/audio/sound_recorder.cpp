#include "pc/audio/sound_recorder.h"

#include "pc/audio/sound_files.h"

namespace pc {

namespace {
// The events up to `end_us` played into files of their own.
bool Replay(const std::vector<SoundEvent>& events, const SoundFiles::Paths& paths, int64_t end_us) {
  SoundFiles files;
  std::string error;
  if (!files.Open(paths, error)) return false;
  for (const SoundEvent& e : events) {
    if (e.time_us <= end_us) files.OnSoundEvent(e);
  }
  return files.Close(end_us, error);
}
}  // namespace

void SoundRecorder::OnSoundEvent(const SoundEvent& event) {
  events_.push_back(event);
}

bool SoundRecorder::WriteFmCsv(const std::string& path) const {
  return Replay(events_, {.fm_csv = path}, INT64_MAX);
}

bool SoundRecorder::WriteTonesCsv(const std::string& path, int64_t end_us) const {
  return Replay(events_, {.tones_csv = path}, end_us);
}

bool SoundRecorder::WriteWav(const std::string& path, int64_t end_us) const {
  return Replay(events_, {.wav = path}, end_us);
}

}  // namespace pc
