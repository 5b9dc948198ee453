#include "lib/files/whole_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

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

namespace {

#ifdef _WIN32
int OpenNew(const std::string& path) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long WriteSome(int fd, const char* data, size_t size) {
  return _write(fd, data, static_cast<unsigned>(size));
}
int Close(int fd) {
  return _close(fd);
}
#else
// Creating with O_EXCL never follows a link at the name; O_NOFOLLOW says so once more.
constexpr mode_t NewFileMode = 0666;  // less the umask, as any program's new file
int OpenNew(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
}
long WriteSome(int fd, const char* data, size_t size) {
  return write(fd, data, size);
}
int Close(int fd) {
  return close(fd);
}
#endif

}  // namespace

bool WriteNewWhole(const std::string& path, const void* data, size_t size, bool& taken,
                   std::string& error) {
  taken = false;
  const int fd = OpenNew(path);
  if (fd < 0) {
    taken = errno == EEXIST;
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const char* at = static_cast<const char*>(data);
  size_t left = size;
  int failure = 0;
  while (left > 0) {
    const long wrote = WriteSome(fd, at, left);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failure = wrote < 0 ? errno : ENOSPC;
      break;
    }
    at += wrote;
    left -= static_cast<size_t>(wrote);
  }
  if (Close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    std::remove(path.c_str());
    error = "cannot write " + path + ": " + std::strerror(failure);
    return false;
  }
  return true;
}

}  // namespace files
