// Reading a file whose size nobody promised (a script, an animation, a test's input): never
// more than the caller's cap, whatever the file is: a pipe, a device such as /dev/zero, a file
// that grows while it is read. A directory is refused rather than read as an empty file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace files {

class BoundedReader {
 public:
  // False, with one line in `error` naming the file, when it cannot be opened or is a
  // directory.
  bool Open(const std::string& path, std::string& error);

  // Appends up to `count` more bytes to `bytes` (a std::string or a byte vector); fewer only at
  // the end of the file. False, with `error`, when reading fails.
  template <class Bytes>
  bool Append(size_t count, Bytes& bytes, std::string& error) {
    while (count > 0 && !at_end_) {
      const size_t start = bytes.size();
      const size_t chunk = count < ChunkBytes ? count : ChunkBytes;
      bytes.resize(start + chunk);
      size_t got = 0;
      const bool ok = ReadSome(bytes.data() + start, chunk, got, error);
      bytes.resize(start + got);
      if (!ok) return false;
      count -= got;
    }
    return true;
  }

  // Whether a read has met the end of the file.
  bool AtEnd() const { return at_end_; }

 private:
  static constexpr size_t ChunkBytes = 64 * 1024;
  bool ReadSome(void* into, size_t count, size_t& got, std::string& error);

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::string path_;
  bool at_end_ = false;
};

// The whole file when it holds at most `max_bytes` bytes; else false with `error` (one line
// naming the file), having read no more than max_bytes + 1 bytes of it.
bool ReadBounded(const std::string& path, size_t max_bytes, std::string& bytes, std::string& error);

}  // namespace files
