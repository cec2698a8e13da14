// A tiny built-in bitmap font: 5x7 glyphs in a 6x8 cell for printable ASCII and
// the multiplication sign. Characters it has no glyph for are drawn as boxes.
#pragma once

#include <array>
#include <cstdint>

namespace engine::draw {

class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kCellWidth = 6;
    static constexpr int kCellHeight = 8;

    // Five columns, bit 0 the top row; null when there is no glyph.
    static const std::array<std::uint8_t, 5>* Glyph(char32_t c);
    static bool HasGlyph(char32_t c) { return Glyph(c) != nullptr; }
    // Whether the glyph (or, without one, the box) sets pixel (col, row), row 0 at the top.
    static bool Pixel(char32_t c, int col, int row);
};

}  // namespace engine::draw
