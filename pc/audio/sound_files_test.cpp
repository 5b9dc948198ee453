// The sound files written as the run goes: whole or reported, in the order a reader expects.
#include "pc/audio/sound_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr int64_t UsPerHour = 3'600'000'000;

class SoundFilesTest : public testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_ / name; }
  static void Play(SoundFiles& f) {
    f.OnSoundEvent({1000, SoundEventKind::FmWrite, 0xA0, 0x41});
    f.OnSoundEvent({2000, SoundEventKind::SpeakerGate, 0, 3});
  }
  test::TempFolder dir_{"sound-files"};
};

TEST_F(SoundFilesTest, AFullDiskAndAWaveBeyondFourGibibytesAreReportedByName) {
  struct Case {
    const char* what;
    SoundFiles::Paths paths;
    int64_t end_us;
    const char* named;
  };
  for (const Case& c : {
           Case{"fm.csv on a full disk", {.fm_csv = "/dev/full"}, 5000, "/dev/full"},
           Case{"tones.csv on a full disk", {.tones_csv = "/dev/full"}, 5000, "/dev/full"},
           Case{"audio.wav on a full disk", {.wav = "/dev/full"}, 5000, "/dev/full"},
           // 12.5 hours at 48000 Hz, 16-bit: more bytes than the format's sizes hold.
           Case{"12.5 hours of wave", {.wav = Path("long.wav")}, 25 * UsPerHour / 2, "long.wav"},
       }) {
    SoundFiles f;
    std::string error;
    ASSERT_TRUE(f.Open(c.paths, error)) << error;
    Play(f);
    EXPECT_FALSE(f.Close(c.end_us, error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  SoundFiles f;
  std::string error;
  EXPECT_FALSE(f.Open({.fm_csv = Path("no/folder/fm.csv")}, error));
  EXPECT_NE(error.find("no/folder/fm.csv"), std::string::npos) << error;
}

TEST_F(SoundFilesTest, AShortWaveHasItsSizesAndTonesComeInTheOrderTheyStarted) {
  SoundFiles f;
  std::string error;
  ASSERT_TRUE(f.Open({Path("fm.csv"), Path("tones.csv"), Path("audio.wav")}, error)) << error;
  // Channel 0 from 1 ms to 10 ms, channel 1 from 2 ms to 5 ms, the speaker from 3 ms on.
  f.OnSoundEvent({1000, SoundEventKind::FmWrite, 0xB0, 0x31});
  f.OnSoundEvent({2000, SoundEventKind::FmWrite, 0xB1, 0x31});
  f.OnSoundEvent({3000, SoundEventKind::SpeakerGate, 0, 3});
  f.OnSoundEvent({5000, SoundEventKind::FmWrite, 0xB1, 0x11});
  f.OnSoundEvent({10000, SoundEventKind::FmWrite, 0xB0, 0x11});
  ASSERT_TRUE(f.Close(20000, error)) << error;
  std::stringstream tones;
  tones << std::ifstream(Path("tones.csv")).rdbuf();
  EXPECT_EQ(tones.str(),
            "start_ms,end_ms,device,hz\n1,10,fm,194.2\n2,5,fm,194.2\n3,,speaker,18.2\n");
  EXPECT_EQ(fs::file_size(Path("audio.wav")), 44u + 960 * 2);
  std::ifstream wav(Path("audio.wav"), std::ios::binary);
  char header[44];
  wav.read(header, sizeof header);
  auto u32 = [&](int at) {
    return uint32_t(uint8_t(header[at])) | uint32_t(uint8_t(header[at + 1])) << 8 |
           uint32_t(uint8_t(header[at + 2])) << 16 | uint32_t(uint8_t(header[at + 3])) << 24;
  };
  EXPECT_EQ(u32(4), 36u + 1920);
  EXPECT_EQ(u32(40), 1920u);
}

}  // namespace
}  // namespace pc
