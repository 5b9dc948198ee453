// Frames of an animation written as PNG pictures (24-bit RGB through the frame's palette).
#pragma once

#include <filesystem>
#include <string>

#include "lib/fli/fli_image.h"

namespace aaplay {

// Throws std::runtime_error, naming the file and the reason, when it cannot be written whole.
void WritePng(const std::filesystem::path& path, const fli::Image& image);

// The file name of frame `number` (from 1) among `count`: digits with leading zeros, at least 4.
std::string FrameFileName(int number, int count);

}  // namespace aaplay
