// The FLI/FLC decoder: reads a whole file held in memory, frame by frame.
//
// Every chunk type that such files use is understood (both colour maps, both line-compressed
// deltas, byte-run and uncompressed full frames, black frames); postage stamps and unknown
// chunks are skipped by their size. A file that is truncated, whose sizes disagree, or that asks
// for a pixel outside the frame throws DecodeError; nothing is read or written out of bounds.
// Frames are numbered from 0; after the header's frame count comes the ring frame, if present.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/fli/fli_image.h"

namespace fli {

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FileKind { Fli, Flc };

struct FileInfo {
  FileKind kind = FileKind::Fli;
  int frame_count = 0;  // without the ring frame
  int width = 0;
  int height = 0;
  uint32_t speed = 0;           // as stored: 1/70 s for FLI, milliseconds for FLC
  uint32_t frame_delay_us = 0;  // the speed in microseconds
};

class Decoder {
 public:
  // Reads and checks the header. The bytes must outlive the decoder.
  explicit Decoder(std::span<const uint8_t> file);

  const FileInfo& Info() const { return info_; }

  // Applies the next frame chunk to the current image. Returns false when the frames, and the
  // ring frame if the file has one, are used up.
  bool DecodeNext();
  // Frames decoded so far; frame_count + 1 after the ring frame.
  int FramesDecoded() const { return decoded_; }
  const Image& Current() const { return image_; }

 private:
  void DecodeChunk(uint16_t type, std::span<const uint8_t> body);

  std::span<const uint8_t> data_;
  FileInfo info_;
  size_t next_ = 0;  // offset of the next top-level chunk
  int decoded_ = 0;
  Image image_;
};

// The file size a header gives, after checking its magic number and that the size lies
// between a header's and MaxFileBytes; throws DecodeError otherwise. `header` holds at least
// the file's first HeaderBytes bytes.
uint32_t HeaderFileSize(std::span<const uint8_t> header);

// Every frame of a file, the ring frame included when present.
std::vector<Image> DecodeAll(std::span<const uint8_t> file);

}  // namespace fli
