// The file and frame structure of the FLI encoder: header, one frame chunk per picture, the
// ring frame, and the choice of the smallest picture chunk.
#include "lib/fli/fli_encoder.h"

#include <stdexcept>

#include "lib/fli/encode_chunks.h"
#include "lib/fli/fli_format.h"

namespace fli {
namespace {

constexpr size_t FrameBytes = static_cast<size_t>(FliWidth) * FliHeight;

struct Chunk {
  ChunkType type;
  Bytes body;
};

void AppendFrame(Bytes& out, const std::vector<Chunk>& chunks) {
  // The frame's size is known only once its chunks are written, so a zero holds its place and is
  // overwritten at this offset at the end.
  size_t start = out.size();
  PutU32(out, 0);
  PutU16(out, FrameMagic);
  PutU16(out, static_cast<uint32_t>(chunks.size()));
  // The size, magic and count above take 8 bytes; zeros fill the rest of the frame header.
  out.insert(out.end(), FrameHeaderBytes - 8, 0);
  for (const Chunk& chunk : chunks) {
    size_t size = ChunkHeaderBytes + chunk.body.size();
    // A body of 7 bytes makes 13 with its header and is stored as 14. The stored size includes the
    // padding byte, so a reader stepping by it lands on the next chunk.
    size_t padded = size + (size & 1);  // chunks keep an even length
    PutU32(out, static_cast<uint32_t>(padded));
    PutU16(out, static_cast<uint16_t>(chunk.type));
    out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    if (padded != size) out.push_back(0);
  }
  SetU32(out, start, static_cast<uint32_t>(out.size() - start));
}

// The chunks that turn `before` into `now`.
std::vector<Chunk> ChangeChunks(const SourceFrame& before, const SourceFrame& now) {
  std::vector<Chunk> chunks;
  Bytes colours = EncodeColour64(&before.palette, now.palette);
  if (!colours.empty()) chunks.push_back({ChunkType::Colour64, std::move(colours)});
  // If the palette is unchanged too, the list is empty and the frame is a bare header, which the
  // decoder takes as the same picture again.
  if (before.pixels == now.pixels) return chunks;

  Chunk best{ChunkType::Copy, now.pixels};
  Bytes delta = EncodeDeltaFli(before.pixels, now.pixels, FliWidth, FliHeight);
  // An empty delta means that the change could not be coded, so it must be ruled out before sizes
  // are compared, or its 0 bytes would win.
  if (!delta.empty() && delta.size() < best.body.size()) {
    best = {ChunkType::DeltaFli, std::move(delta)};
  }
  Bytes run = EncodeByteRun(now.pixels, FliWidth, FliHeight);
  if (run.size() < best.body.size()) best = {ChunkType::ByteRun, std::move(run)};
  chunks.push_back(std::move(best));
  return chunks;
}

}  // namespace

std::vector<uint8_t> EncodeFli(std::span<const SourceFrame> frames, uint16_t speed) {
  if (frames.empty() || frames.size() > MaxFrames) {
    throw std::invalid_argument("an FLI holds 1 to 4000 frames");
  }
  for (const SourceFrame& frame : frames) {
    // The chunk encoders index rows without checking the span's length, so every frame's size is
    // settled before any is encoded.
    if (frame.pixels.size() != FrameBytes) {
      throw std::invalid_argument("FLI frames are 320 x 200 pixels");
    }
  }

  Bytes out;
  PutU32(out, 0);  // file size, set at the end
  PutU16(out, FliMagic);
  PutU16(out, static_cast<uint32_t>(frames.size()));
  PutU16(out, FliWidth);
  PutU16(out, FliHeight);
  PutU16(out, BitsPerPixel);
  PutU16(out, 0);  // flags
  PutU16(out, speed);
  out.resize(HeaderBytes, 0);

  const SourceFrame& first = frames.front();
  // The first frame depends on nothing before it: a null palette makes all entries be written, and
  // the byte run covers every pixel.
  AppendFrame(out, {{ChunkType::Colour64, EncodeColour64(nullptr, first.palette)},
                    {ChunkType::ByteRun, EncodeByteRun(first.pixels, FliWidth, FliHeight)}});
  for (size_t i = 1; i < frames.size(); ++i) {
    AppendFrame(out, ChangeChunks(frames[i - 1], frames[i]));
  }
  // It leads from the last picture back to the first and is not in the header's count. With a
  // single frame it holds no chunks.
  AppendFrame(out, ChangeChunks(frames.back(), first));  // the ring frame
  SetU32(out, 0, static_cast<uint32_t>(out.size()));
  return out;
}

}  // namespace fli
