// Helpers for the codec's tests: hand-made FLI/FLC files built chunk by chunk, file reading, and
// other programs' decodings of a file (ffmpeg, run with an argument vector).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "lib/fli/byte_writer.h"
#include "lib/fli/fli_format.h"
#include "lib/fli/fli_image.h"

namespace fli::test {

using fli::Bytes;

Bytes Concat(std::initializer_list<Bytes> parts);

// A sub-chunk: its size (the body's plus 6, or `size` when given), type and body.
Bytes Chunk(uint16_t type, const Bytes& body, std::optional<uint32_t> size = {});
Bytes Chunk(ChunkType type, const Bytes& body, std::optional<uint32_t> size = {});
// A frame chunk holding `chunks` (its count field is `count` when given).
Bytes Frame(const std::vector<Bytes>& chunks, std::optional<uint16_t> count = {});
// A whole file: header and frames. The size field is the true size unless given.
Bytes File(uint16_t magic, int width, int height, int frame_count, uint32_t speed,
           const std::vector<Bytes>& frames, std::optional<uint32_t> size = {});

Bytes ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

// Runs a program with an argument vector (never a shell) and waits for it: its exit status, or -1
// when it could not start or did not exit. Standard input and output are /dev/null; standard
// error goes to `error_file` when given. `env` replaces the environment when given.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>* env = nullptr,
               const std::filesystem::path* error_file = nullptr);

// Whether an ffmpeg program can be started from PATH.
bool FfmpegAvailable();
// ffmpeg's frames of an FLI file as 24-bit RGB, every frame width * height * 3 bytes; nothing
// when ffmpeg fails.
std::optional<Bytes> FfmpegRgbFrames(const std::filesystem::path& fli);
// The first frame (or none) whose RGB differs from ffmpeg's by more than `tolerance` in any
// component, with a description of where.
std::optional<std::string> CompareWithRgb(const std::vector<Image>& frames, const Bytes& rgb,
                                          int tolerance);

}  // namespace fli::test
