// A little-endian reader over a span that throws DecodeError instead of reading past its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "lib/fli/fli_decoder.h"

namespace fli {

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> bytes, const char* what) : bytes_(bytes), what_(what) {}

  uint8_t U8() {
    Need(1);
    return bytes_[pos_++];
  }
  int8_t S8() { return static_cast<int8_t>(U8()); }
  uint16_t U16() {
    Need(2);
    uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  // The next n bytes, which the caller copies before reading on.
  const uint8_t* Take(size_t n) {
    Need(n);
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  size_t Left() const { return bytes_.size() - pos_; }

 private:
  void Need(size_t n) const {
    if (bytes_.size() - pos_ < n) throw DecodeError(std::string(what_) + " chunk is truncated");
  }

  std::span<const uint8_t> bytes_;
  const char* what_;
  size_t pos_ = 0;
};

inline uint16_t PeekU16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t PeekU32(std::span<const uint8_t> b, size_t at) {
  return PeekU16(b, at) | (static_cast<uint32_t>(PeekU16(b, at + 2)) << 16);
}

}  // namespace fli
