// PNG files of RGBA pixel buffers through libpng: written as 8-bit RGBA; read
// from any colour type and depth (converted to 8-bit RGBA).
#pragma once

#include <string>

#include "engine/draw/pixel_buffer.h"

namespace engine::draw {

// False with a reason in `error` when the file cannot be written.
bool WritePng(const std::string& path, const PixelBuffer& image, std::string* error = nullptr);
// False with a reason in `error` (and `out` left as it was) when the file cannot be read.
bool ReadPng(const std::string& path, PixelBuffer& out, std::string* error = nullptr);

}  // namespace engine::draw
