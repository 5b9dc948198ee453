// The file and frame structure: header checks, the walk over top-level chunks, and the
// dispatch of each frame's sub-chunks to their decoders.
#include "lib/fli/fli_decoder.h"

#include <string>

#include "lib/fli/byte_reader.h"
#include "lib/fli/decode_chunks.h"
#include "lib/fli/fli_format.h"

namespace fli {
namespace {

constexpr uint32_t MicrosecondsPerSecond = 1000000;
constexpr uint32_t MicrosecondsPerMillisecond = 1000;
constexpr uint16_t DepthUnset = 0;  // some early files leave the depth field empty

}  // namespace

// The length test must come before the peeks, which read at fixed header offsets. Only the header
// is needed, so a caller can pass a file's first HeaderBytes bytes to learn how long the whole
// should be. Whether that many bytes are really there is left for the constructor to check.
uint32_t HeaderFileSize(std::span<const uint8_t> header) {
  if (header.size() < HeaderBytes) throw DecodeError("file is shorter than an FLI header");
  const uint16_t magic = PeekU16(header, HeaderMagicAt);
  if (magic != FliMagic && magic != FlcMagic) {
    throw DecodeError("not an FLI or FLC file (bad magic number)");
  }
  const uint32_t size = PeekU32(header, HeaderSizeAt);
  if (size < HeaderBytes || size > MaxFileBytes) {
    throw DecodeError("header gives an impossible file size");
  }
  return size;
}

// HeaderFileSize runs first because it proves that the header's bytes exist, which every later
// peek in this constructor relies on.
Decoder::Decoder(std::span<const uint8_t> file) {
  const uint32_t size = HeaderFileSize(file);
  info_.kind = PeekU16(file, HeaderMagicAt) == FliMagic ? FileKind::Fli : FileKind::Flc;
  if (size > file.size()) throw DecodeError("file is truncated (header says it is longer)");
  // Bytes beyond the header's size are ignored: the frame walk measures against this view and not
  // against the span passed in.
  data_ = file.first(size);

  info_.frame_count = PeekU16(file, HeaderFramesAt);
  info_.width = PeekU16(file, HeaderWidthAt);
  info_.height = PeekU16(file, HeaderHeightAt);
  uint16_t depth = PeekU16(file, HeaderDepthAt);
  // The limits on count and size are checked before the picture is allocated below, so a bad
  // header cannot ask for a huge buffer.
  if (info_.frame_count < 1 || info_.frame_count > MaxFrames) {
    throw DecodeError("header gives an unsupported frame count");
  }
  if (info_.width < 1 || info_.width > MaxWidth || info_.height < 1 || info_.height > MaxHeight) {
    throw DecodeError("header gives an unsupported frame size");
  }
  if (depth != BitsPerPixel && depth != DepthUnset) {
    throw DecodeError("header gives an unsupported pixel depth");
  }

  next_ = HeaderBytes;
  if (info_.kind == FileKind::Fli) {
    info_.speed = PeekU16(file, HeaderSpeedAt);
    // 65535 ticks are 936 seconds: the product needs 64 bits, the delay fits 32.
    info_.frame_delay_us =
        static_cast<uint32_t>(uint64_t{info_.speed} * MicrosecondsPerSecond / FliTicksPerSecond);
  } else {
    info_.speed = PeekU32(file, HeaderSpeedAt);
    // The largest speed accepted is 4294967, whose product 4294967000 still fits 32 bits; 4294968
    // would wrap.
    if (info_.speed > UINT32_MAX / MicrosecondsPerMillisecond) {
      throw DecodeError("header gives an impossible speed");
    }
    info_.frame_delay_us = info_.speed * MicrosecondsPerMillisecond;
    uint32_t first = PeekU32(file, HeaderFirstFrameAt);
    // Zero means that no first frame is given, and the walk then starts right after the header.
    if (first != 0) {
      if (first < HeaderBytes || first > data_.size()) {
        throw DecodeError("header points to a first frame outside the file");
      }
      next_ = first;
    }
  }

  image_.width = info_.width;
  image_.height = info_.height;
  // The picture starts as colour index 0 everywhere, so a file may open with a delta, which
  // changes only some pixels.
  image_.pixels.assign(static_cast<size_t>(info_.width) * info_.height, 0);
}

bool Decoder::DecodeNext() {
  // With a frame count of 2, calls made at decoded_ 0 and 1 give the frames, the call at 2 tries
  // for the ring frame, and 3 ends the walk.
  if (decoded_ > info_.frame_count) return false;
  // Skip top-level chunks that are not frames (the FLC prefix chunk, others unknown).
  for (;;) {
    // next_ never passes the end of data_, so this unsigned subtraction cannot wrap: the
    // constructor bounds its start and each step is checked against `left`.
    size_t left = data_.size() - next_;
    if (left < ChunkHeaderBytes) {
      if (decoded_ < info_.frame_count) {
        throw DecodeError("file is truncated: it ends after " + std::to_string(decoded_) + " of " +
                          std::to_string(info_.frame_count) + " frames");
      }
      decoded_ = info_.frame_count + 1;  // no ring frame
      return false;
    }
    uint32_t size = PeekU32(data_, next_);
    uint16_t type = PeekU16(data_, next_ + 4);
    // A chunk's size counts its own header. The lower bound also keeps the walk moving: an unknown
    // chunk of size 0 would otherwise be visited forever.
    if (size < ChunkHeaderBytes || size > left) {
      throw DecodeError("a chunk's size runs past the end of the file");
    }
    if (type != FrameMagic) {
      next_ += size;
      continue;
    }
    if (size < FrameHeaderBytes) throw DecodeError("a frame chunk is shorter than its header");
    auto frame = data_.subspan(next_, size);
    // The step uses the frame's own size, so bytes after its last sub-chunk are passed over. It is
    // taken before decoding: if a sub-chunk throws, next_ is already past this frame, decoded_ is
    // not raised, and the picture may hold part of the change.
    next_ += size;

    int chunks = PeekU16(frame, 6);
    size_t at = FrameHeaderBytes;
    // Sub-chunks apply in file order to the one shared picture. A count of 0 leaves it as it was,
    // and the frame still counts.
    for (int c = 0; c < chunks; ++c) {
      if (frame.size() - at < ChunkHeaderBytes) {
        throw DecodeError("a frame holds fewer chunks than its header says");
      }
      uint32_t chunk_size = PeekU32(frame, at);
      uint16_t chunk_type = PeekU16(frame, at + 4);
      if (chunk_size < ChunkHeaderBytes || chunk_size > frame.size() - at) {
        throw DecodeError("a chunk's size runs past the end of its frame");
      }
      DecodeChunk(chunk_type, frame.subspan(at + ChunkHeaderBytes, chunk_size - ChunkHeaderBytes));
      at += chunk_size;
    }
    ++decoded_;
    return true;
  }
}

void Decoder::DecodeChunk(uint16_t type, std::span<const uint8_t> body) {
  switch (static_cast<ChunkType>(type)) {
    case ChunkType::Colour256:
      DecodeColour(body, false, image_);
      break;
    case ChunkType::Colour64:
      // The flag marks 6-bit colour components, which are widened to 8 bits, so 63 becomes 255;
      // Colour256 passes false and its values are taken as they are.
      DecodeColour(body, true, image_);
      break;
    case ChunkType::DeltaFli:
      DecodeDeltaFli(body, image_);
      break;
    case ChunkType::DeltaFlc:
      DecodeDeltaFlc(body, image_);
      break;
    case ChunkType::ByteRun:
      DecodeByteRun(body, image_);
      break;
    case ChunkType::Copy:
      DecodeCopy(body, image_);
      break;
    case ChunkType::Black:
      DecodeBlack(image_);
      break;
    case ChunkType::PostageStamp:
    default:
      break;  // not part of the picture
  }
}

std::vector<Image> DecodeAll(std::span<const uint8_t> file) {
  Decoder decoder(file);
  // Current() refers to the picture that the next call changes, so each push_back stores a full
  // copy. An error in a late frame throws, and the earlier frames are lost with it.
  std::vector<Image> frames;
  while (decoder.DecodeNext()) frames.push_back(decoder.Current());
  return frames;
}

}  // namespace fli
