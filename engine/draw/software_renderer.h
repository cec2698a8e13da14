// Draws a draw list into an RGBA buffer: the back end of both the window and
// headless screenshots. Images without art are flat rects tinted by the
// palette's placeholder colour and outlined. Text is shaped and drawn with the
// outline font (TextFont), wrapped to its box and centred in it; without that font
// it falls back to the built-in bitmap font.
#pragma once

#include "engine/draw/draw_list.h"
#include "engine/draw/draw_palette.h"
#include "engine/draw/pixel_buffer.h"
#include "engine/draw/rasterizer.h"
#include "engine/draw/text_font.h"

namespace engine::draw {

class SoftwareRenderer {
public:
    explicit SoftwareRenderer(DrawPalette palette = DrawPalette::Default()) : _palette(std::move(palette)) {}

    // The font texts draw with (not owned; the shared font by default); null draws the built-in font.
    void SetTextFont(TextFont* font) { _font = font; }

    // Resizes `target` to the list's size, starts from opaque black and draws every command.
    void Render(const DrawList& list, PixelBuffer& target) const;

    // Font pixels per glyph pixel for a text size in pixels (at least 1).
    static int TextScale(float size);

private:
    void DrawImage(Rasterizer& r, const DrawCommand& c) const;
    void DrawTextBox(Rasterizer& r, const DrawCommand& c) const;
    void DrawBitmapText(Rasterizer& r, const DrawCommand& c) const;

    DrawPalette _palette;
    TextFont* _font = &TextFont::Shared();
};

}  // namespace engine::draw
