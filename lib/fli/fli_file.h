// An animation file read from disk: its header first, then no more than the size the header
// gives (at most MaxFileBytes), so that a pipe, a device or a huge file costs no more than a
// real animation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fli {

// False, with one line in `error` naming the file, when it cannot be opened or read, is a
// directory, or starts with no FLI or FLC header. A file shorter than its header says is read
// as far as it goes: the decoder reports it as truncated.
bool ReadAnimationFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace fli
