// An RGBA image in memory, 8 bits per channel, rows stored top to bottom (the
// layout of PNG files and window surfaces). Pixel coordinates used by the
// drawing code have their origin at the bottom-left, like screen points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine::draw {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(Color c);

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Rgba8 fill = {});

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }
    // Resizes and fills.
    void Reset(int width, int height, Rgba8 fill = {});
    void Fill(Rgba8 c);

    // Bottom-left origin; out of range reads give transparent black.
    Rgba8 At(int x, int y) const;
    Rgba8& Ref(int x, int y) { return _pixels[Index(x, y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // Rows top to bottom, 4 bytes per pixel.
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(_pixels.data()); }
    const std::vector<Rgba8>& pixels() const { return _pixels; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(_height - 1 - y) * static_cast<std::size_t>(_width) +
               static_cast<std::size_t>(x);
    }

    int _width = 0;
    int _height = 0;
    std::vector<Rgba8> _pixels;
};

static_assert(sizeof(Rgba8) == 4);

}  // namespace engine::draw
