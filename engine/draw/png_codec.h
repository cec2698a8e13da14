// PNG files of RGBA pixel buffers: 8-bit RGBA, not interlaced. The reader takes
// what this writer (and most tools) produce: colour types RGB and RGBA at 8 bits,
// any filter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw/pixel_buffer.h"

namespace engine::draw {

std::vector<std::uint8_t> EncodePng(const PixelBuffer& image);
// False with a reason in `error` when the file cannot be written.
bool WritePng(const std::string& path, const PixelBuffer& image, std::string* error = nullptr);

bool DecodePng(const std::vector<std::uint8_t>& data, PixelBuffer& out, std::string* error = nullptr);
bool ReadPng(const std::string& path, PixelBuffer& out, std::string* error = nullptr);

}  // namespace engine::draw
