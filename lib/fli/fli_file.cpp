/*
 * Reads the header into the caller's buffer, takes the whole file's size from it, and then appends
 * the rest through the same reader.
 */
#include "lib/fli/fli_file.h"

#include "lib/files/bounded_read.h"
#include "lib/fli/fli_decoder.h"
#include "lib/fli/fli_format.h"

namespace fli {

bool ReadAnimationFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  files::BoundedReader reader;
  bytes.clear();
  if (!reader.Open(path, error) || !reader.Append(HeaderBytes, bytes, error)) return false;
  uint32_t size = 0;
  try {
    size = HeaderFileSize(bytes);
  } catch (const DecodeError& e) {
    error = path + ": " + e.what();
    return false;
  }
  // The size counts the header too: of 200 bytes, 128 are in already and 72 remain.
  return reader.Append(size - bytes.size(), bytes, error);
}

}  // namespace fli
