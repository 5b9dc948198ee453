// Test helpers: builders for hand-made files, and the ffmpeg comparison.
#include "lib/fli/fli_test_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

// POSIX leaves it to the program to declare this; RunProgram passes it on when the caller gives no
// environment.
extern char** environ;

namespace fli::test {

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A given size replaces only the size field, while the body is still written whole, so a test can
// build a chunk whose size is false. Otherwise a body of 3 bytes gives a size of 9.
Bytes Chunk(uint16_t type, const Bytes& body, std::optional<uint32_t> size) {
  Bytes out;
  PutU32(out, size.value_or(static_cast<uint32_t>(body.size() + ChunkHeaderBytes)));
  PutU16(out, type);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
Bytes Chunk(ChunkType type, const Bytes& body, std::optional<uint32_t> size) {
  return Chunk(static_cast<uint16_t>(type), body, size);
}

Bytes Frame(const std::vector<Bytes>& chunks, std::optional<uint16_t> count) {
  Bytes body;
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out;
  PutU32(out, static_cast<uint32_t>(body.size() + FrameHeaderBytes));
  PutU16(out, FrameMagic);
  PutU16(out, count.value_or(static_cast<uint16_t>(chunks.size())));
  // Size, magic and count take 8 bytes; zeros fill the header up to its 16.
  out.insert(out.end(), FrameHeaderBytes - 8, 0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes File(uint16_t magic, int width, int height, int frame_count, uint32_t speed,
           const std::vector<Bytes>& frames, std::optional<uint32_t> size) {
  Bytes out;
  // Holds the place of the file size, which is known only once the frames have been added.
  PutU32(out, 0);
  PutU16(out, magic);
  PutU16(out, frame_count);
  PutU16(out, width);
  PutU16(out, height);
  PutU16(out, BitsPerPixel);
  // Fills offsets 14 and 15, so that the speed lands at HeaderSpeedAt.
  PutU16(out, 0);
  if (magic == FlcMagic) {
    PutU32(out, speed);
  } else {
    PutU16(out, speed);
  }
  // Pads to 128 bytes whichever width the speed had. An FLC's first-frame offset at
  // HeaderFirstFrameAt stays 0.
  out.resize(HeaderBytes, 0);
  for (const Bytes& f : frames) out.insert(out.end(), f.begin(), f.end());
  uint32_t total = size.value_or(static_cast<uint32_t>(out.size()));
  // Overwrites the placeholder, low byte first: a total of 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(total >> (8 * i));
  return out;
}

// A file that cannot be opened gives no bytes, the same as an empty one.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>* env,
               const std::filesystem::path* error_file) {
  // The spawn call wants pointers to writable, null-terminated strings, so the arguments are
  // copied. The pointers stay good because copy is not changed after they are taken.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A given but empty env starts the program with no variables at all; only a null one means the
  // caller's environment.
  std::vector<std::string> env_copy = env ? *env : std::vector<std::string>{};
  std::vector<char*> envp;
  for (std::string& e : env_copy) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string error_path = error_file ? error_file->string() : "/dev/null";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  // A program that cannot be started shows up either here or, on some systems, as exit status 127
  // below, so callers should test for 0 rather than for -1 alone.
  if (rc != 0) return -1;
  int status = 0;
  // A program ended by a signal has no exit status and counts as -1 too.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool FfmpegAvailable() {
  return RunProgram({"ffmpeg", "-version"}) == 0;
}

std::optional<Bytes> FfmpegRgbFrames(const std::filesystem::path& fli) {
  auto out = std::filesystem::temp_directory_path() /
             ("grunzel-ffmpeg-" + std::to_string(getpid()) + ".rgb");
  // The output is bare pixels with no header between frames, which lets CompareWithRgb find a
  // frame by its offset. The -y overwrites a file left under the same name instead of asking.
  int rc = RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", fli.string(), "-f",
                       "rawvideo", "-pix_fmt", "rgb24", out.string()});
  if (rc != 0) return std::nullopt;
  Bytes rgb = ReadFile(out);
  std::filesystem::remove(out);
  return rgb;
}

std::optional<std::string> CompareWithRgb(const std::vector<Image>& frames, const Bytes& rgb,
                                          int tolerance) {
  if (frames.empty()) return "no frames";
  size_t frame_bytes = frames[0].pixels.size() * 3;
  // Every frame is taken to be as large as the first. The exact match of sizes is what keeps the
  // offsets in the loop inside rgb.
  if (rgb.size() != frame_bytes * frames.size()) {
    return "ffmpeg gave " + std::to_string(rgb.size() / frame_bytes) + " frames, we decoded " +
           std::to_string(frames.size());
  }
  for (size_t f = 0; f < frames.size(); ++f) {
    const Image& image = frames[f];
    for (size_t p = 0; p < image.pixels.size(); ++p) {
      Rgb8 c = image.palette[image.pixels[p]];
      // Three bytes a pixel: with pictures of 4 by 2, pixel 2 of frame 1 starts at 1 * 24 + 2 * 3
      // = 30.
      const uint8_t* theirs = &rgb[f * frame_bytes + p * 3];
      if (std::abs(c.r - theirs[0]) > tolerance || std::abs(c.g - theirs[1]) > tolerance ||
          std::abs(c.b - theirs[2]) > tolerance) {
        // Turns the pixel's number into column and row: 325 in a picture 320 wide is (5, 1).
        return "frame " + std::to_string(f) + " pixel (" + std::to_string(p % image.width) + ", " +
               std::to_string(p / image.width) + ") differs";
      }
    }
  }
  return std::nullopt;
}

}  // namespace fli::test
