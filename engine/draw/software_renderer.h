// Draws a draw list into an RGBA buffer: the back end of both the window and
// headless screenshots. Images without art are flat rects tinted by the
// palette's placeholder colour and outlined; text uses the built-in font.
#pragma once

#include "engine/draw/draw_list.h"
#include "engine/draw/draw_palette.h"
#include "engine/draw/pixel_buffer.h"
#include "engine/draw/rasterizer.h"

namespace engine::draw {

class SoftwareRenderer {
public:
    explicit SoftwareRenderer(DrawPalette palette = DrawPalette::Default()) : _palette(std::move(palette)) {}

    // Resizes `target` to the list's size, starts from opaque black and draws every command.
    void Render(const DrawList& list, PixelBuffer& target) const;

    // Font pixels per glyph pixel for a text size in pixels (at least 1).
    static int TextScale(float size);

private:
    void DrawImage(Rasterizer& r, const DrawCommand& c) const;
    void DrawTextBox(Rasterizer& r, const DrawCommand& c) const;

    DrawPalette _palette;
};

}  // namespace engine::draw
