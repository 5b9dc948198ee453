#include "lib/files/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace files {

bool BoundedReader::Open(const std::string& path, std::string& error) {
  path_ = path;
  at_end_ = false;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read " + path + ": it is a directory";
    return false;
  }
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool BoundedReader::ReadSome(void* into, size_t count, size_t& got, std::string& error) {
  got = std::fread(into, 1, count, file_.get());
  if (got == count) return true;
  if (std::ferror(file_.get())) {
    error = "cannot read " + path_ + ": " + std::strerror(errno);
    return false;
  }
  at_end_ = true;
  return true;
}

bool ReadBounded(const std::string& path, size_t max_bytes, std::string& bytes,
                 std::string& error) {
  BoundedReader reader;
  bytes.clear();
  if (!reader.Open(path, error) || !reader.Append(max_bytes + 1, bytes, error)) return false;
  if (bytes.size() > max_bytes) {
    error = path + " is larger than " + std::to_string(max_bytes) + " bytes";
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace files
