// Writing a file whole, or saying that it was not: a full disk, a folder that cannot be
// written, a quota met half way all end in an error rather than a short file reported as
// written.
#pragma once

#include <cstddef>
#include <string>

namespace files {

// Writes `size` bytes as the file's whole content. False, with one line in `error` naming the
// file and the reason, when any of it could not be written or the file could not be closed.
bool WriteWhole(const std::string& path, const void* data, size_t size, std::string& error);

// As WriteWhole, but only as a new file: created exclusively, so that nothing of that name
// (a file, a link, which is never followed, another program's file made a moment ago) is
// written into. False with `taken` set when the name is taken; false with `error` for any other
// failure, after which no part of the file is left.
bool WriteNewWhole(const std::string& path, const void* data, size_t size, bool& taken,
                   std::string& error);

}  // namespace files
