#include "lib/files/whole_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

bool WriteWhole(const std::string& path, const void* data, size_t size, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
  const int write_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    error = "cannot write " + path + ": " + std::strerror(written ? errno : write_errno);
    return false;
  }
  return true;
}

}  // namespace files
