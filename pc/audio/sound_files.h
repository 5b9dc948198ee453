// The simulated host's sound files, written as the run goes, so that memory stays the same
// however long the run and a run that is stopped keeps what it had written:
//   fm.csv     every value written to the chip's data port: ms,reg,value
//   tones.csv  every sounded tone (chip channel key-on to key-off, speaker gate on to off):
//              start_ms,end_ms,device,hz, in the order the tones started
//   audio.wav  chip and speaker mixed, mono, 16-bit, 48000 Hz
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "pc/audio/sound_bus.h"
#include "pc/audio/sound_mix.h"
#include "pc/audio/tone_log.h"

namespace pc {

class SoundFiles final : public SoundListener {
 public:
  // An empty path: that file is not written.
  struct Paths {
    std::string fm_csv, tones_csv, wav;
  };
  SoundFiles();
  ~SoundFiles() override;

  // Creates the files. False, with one line in `error` naming the first file that cannot be
  // created.
  bool Open(const Paths& paths, std::string& error);
  // Events arrive in time order.
  void OnSoundEvent(const SoundEvent& event) override;
  // Ends the recording at machine time `end_us`: tones still sounding then have an empty end,
  // the wave stops there; every file is closed. False, with one line in `error` naming the
  // first file not written whole: a full disk, or a wave past the format's 32-bit sizes (4 GiB).
  bool Close(int64_t end_us, std::string& error);

 private:
  struct File {
    std::string path;
    std::FILE* f = nullptr;
    bool failed = false;
    int error_number = 0;  // of the first write that failed
    void Put(const std::string& text);
    void PutLittleEndian(uint32_t value, int bytes);
  };
  void RenderWaveUntil(int64_t us);
  bool PatchWaveHeader();

  File fm_, tones_, wav_;
  ToneTracker tracker_;
  std::unique_ptr<SoundMix> mix_;
  int64_t wave_frames_ = 0;
  bool wave_too_long_ = false;
};

// Milliseconds of machine time, exact: "12" for a whole millisecond, else "12.5", "12.345".
std::string FormatMs(int64_t us);

}  // namespace pc
