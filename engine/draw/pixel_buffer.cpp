/*
 * Converts float colours to bytes and keeps the pixel count equal to width times height, which the
 * bottom-left indexing relies on.
 */
#include "engine/draw/pixel_buffer.h"

#include <cmath>

namespace engine::draw {
namespace {

std::uint8_t Channel(float v) {
    // Written as a negation so that NaN also becomes 0 and never reaches lround.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Rgba8 ToRgba8(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

PixelBuffer::PixelBuffer(int width, int height, Rgba8 fill) { Reset(width, height, fill); }

void PixelBuffer::Reset(int width, int height, Rgba8 fill) {
    // A negative size becomes 0, giving an empty buffer.
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill);
}

void PixelBuffer::Fill(Rgba8 c) {
    for (Rgba8& p : _pixels) p = c;
}

Rgba8 PixelBuffer::At(int x, int y) const {
    if (!Contains(x, y)) return {};
    return _pixels[Index(x, y)];
}

}  // namespace engine::draw
