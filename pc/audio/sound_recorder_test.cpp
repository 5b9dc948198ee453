// The recorder's files are written whole or reported as not written.
#include "pc/audio/sound_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr int64_t UsPerHour = 3'600'000'000;

TEST(SoundRecorder, AFullDiskAndAWaveBeyondFourGibibytesAreReportedNotWritten) {
  SoundRecorder r;
  r.OnSoundEvent({1000, SoundEventKind::FmWrite, 0xA0, 0x41});
  r.OnSoundEvent({2000, SoundEventKind::SpeakerGate, 0, 3});
  const fs::path wav = fs::temp_directory_path() / ("grunzel-long-" + std::to_string(getpid()));
  struct Case {
    const char* what;
    std::function<bool()> write;
  };
  for (const Case& c : {
           Case{"fm.csv on a full disk", [&] { return r.WriteFmCsv("/dev/full"); }},
           Case{"tones.csv on a full disk", [&] { return r.WriteTonesCsv("/dev/full", 5000); }},
           Case{"audio.wav on a full disk", [&] { return r.WriteWav("/dev/full", 5000); }},
           // 12.5 hours at 48000 Hz, 16-bit: more bytes than the format's sizes hold.
           Case{"12.5 hours of wave", [&] { return r.WriteWav(wav.string(), 25 * UsPerHour / 2); }},
       }) {
    EXPECT_FALSE(c.write()) << c.what;
  }
  EXPECT_FALSE(fs::exists(wav));
  EXPECT_TRUE(r.WriteWav(wav.string(), 5000));
  EXPECT_EQ(fs::file_size(wav), 44u + 240 * 2);
  fs::remove(wav);
}

}  // namespace
}  // namespace pc
