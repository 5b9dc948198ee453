// The race's pictures from a scripted run of the whole game, compared pixel for pixel with
// the reviewed pictures in tests/golden, and its sound with the fingerprints recorded there.
// GRUNZEL_UPDATE_GOLDEN=1 renews them: look at the new PNGs before committing them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/race/colours.h"
#include "host/sim/sim_host.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int Width = 640, Height = 480;
const fs::path Source = GRUNZEL_SOURCE_DIR;
const char* const Shots[] = {"race_first_frame", "race_splash",  "race_mid",
                             "race_quit_prompt", "race_after_n", "race_result"};

std::vector<uint8_t> ReadPix(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Updating() {
  const char* update = std::getenv("GRUNZEL_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// 64-bit FNV-1a of a file's bytes, in hex.
std::string Fingerprint(const fs::path& path) {
  uint64_t hash = 0xcbf29ce484222325;
  for (uint8_t byte : ReadPix(path)) hash = (hash ^ byte) * 0x100000001b3;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

class RaceGoldenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = fs::temp_directory_path() / ("grunzel_race_golden_" + std::to_string(::getpid()));
    sim::SimOptions options;
    options.script_path = (Source / "tests/scripts/race_pictures.sim").string();
    options.out_dir = out_.string();
    options.wav = true;
    status_ = sim::RunSimulation(options);
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }
  static std::vector<uint8_t> Shot(const std::string& name) {
    return ReadPix(out_ / (name + ".pix"));
  }
  static uint8_t At(const std::vector<uint8_t>& pix, int x, int y) { return pix[y * Width + x]; }

  static inline fs::path out_;
  static inline int status_ = -1;
};

// One test per shot. A shot that differs leaves its picture beside the build as
// NAME-actual.png, to be looked at beside tests/golden/NAME.png.
class RaceGoldenShot : public RaceGoldenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaceGoldenShot, MatchesTheReviewedPicture) {
  ASSERT_EQ(status_, 0);
  const std::string name = GetParam();
  const bool update = Updating();
  const fs::path golden = Source / "tests/golden" / (name + ".pix");
  const std::vector<uint8_t> now = Shot(name);
  ASSERT_EQ(now.size(), size_t(Width * Height)) << name;
  if (update) {
    fs::create_directories(golden.parent_path());
    for (const char* ext : {".pix", ".png"}) {
      fs::copy_file(out_ / (name + ext), golden.parent_path() / (name + ext),
                    fs::copy_options::overwrite_existing);
    }
    return;
  }
  const std::vector<uint8_t> want = ReadPix(golden);
  ASSERT_EQ(want.size(), now.size()) << golden;
  int differing = 0;
  for (size_t i = 0; i < now.size(); ++i) differing += now[i] != want[i];
  const fs::path actual = fs::path(GRUNZEL_BUILD_DIR) / (name + "-actual.png");
  if (differing == 0) {
    fs::remove(actual);
    return;
  }
  fs::copy_file(out_ / (name + ".png"), actual, fs::copy_options::overwrite_existing);
  ADD_FAILURE() << name << ": " << differing << " pixels differ; see " << actual;
}

INSTANTIATE_TEST_SUITE_P(Shots, RaceGoldenShot, ::testing::ValuesIn(Shots),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// The chip's writes, the tones and the mixed output, byte for byte.
TEST_F(RaceGoldenTest, SoundMatchesTheRecordedFingerprints) {
  ASSERT_EQ(status_, 0);
  std::string now;
  for (const char* file : {"fm.csv", "tones.csv", "audio.wav"}) {
    now += std::string(file) + " " + Fingerprint(out_ / file) + "\n";
  }
  const fs::path golden = Source / "tests/golden/race_sound.txt";
  if (Updating()) {
    std::ofstream(golden, std::ios::binary) << now;
    return;
  }
  const std::vector<uint8_t> want = ReadPix(golden);
  EXPECT_EQ(now, std::string(want.begin(), want.end()));
}

TEST_F(RaceGoldenTest, QuitPromptInLightBlueThenABlackRectangle) {
  ASSERT_EQ(status_, 0);
  const std::vector<uint8_t> prompt = Shot("race_quit_prompt"), after = Shot("race_after_n");
  int light_blue = 0, others = 0, black_after = 0;
  for (int y = 200; y < 220; ++y)
    for (int x = 200; x < 504; ++x) {
      const uint8_t c = At(prompt, x, y);
      light_blue += c == colour::LightBlue;
      others += c != colour::LightBlue && c != colour::Black;
      black_after += At(after, x, y) == colour::Black;
    }
  EXPECT_GT(light_blue, 500);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(black_after, 304 * 20);
}

TEST_F(RaceGoldenTest, SunkPigUnderAWhiteMudLine) {
  ASSERT_EQ(status_, 0);
  const std::vector<uint8_t> splash = Shot("race_splash");
  // The upper pig sank in its bath's first cell: body at (230, 169), surface at y 170, 44
  // pixels below a standing pig.
  EXPECT_EQ(At(splash, 230, 169 - 5), colour::PigPink);
  for (int x = 170; x <= 330; ++x) EXPECT_EQ(At(splash, x, 170), colour::White) << x;
  EXPECT_EQ(At(splash, 230, 175), colour::Brown);
  for (int y = 171; y < 190; ++y)
    for (int x = 160; x < 340; ++x) EXPECT_NE(At(splash, x, y), colour::PigPink);
  // The lower pig still stands.
  EXPECT_EQ(At(splash, 200, 355), colour::PigPink);
}

TEST_F(RaceGoldenTest, ResultScreenOnBlue) {
  ASSERT_EQ(status_, 0);
  const std::vector<uint8_t> result = Shot("race_result");
  int yellow = 0, green = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      yellow += At(result, x, y) == colour::Yellow;
      green += At(result, x, y) == colour::LightGreen;
    }
  EXPECT_GT(yellow, 1000);
  EXPECT_GT(green, 1000);
}

}  // namespace
}  // namespace game
