// Fills shapes into a PixelBuffer with straight-alpha "over" blending, clipped
// to a rectangle. Coordinates are pixels with the origin at the bottom-left; a
// pixel is covered when its centre lies inside the shape.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/draw/pixel_buffer.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine::draw {

class Rasterizer {
public:
    explicit Rasterizer(PixelBuffer& target);

    // Later fills stay inside `clip` (and the buffer).
    void SetClip(Rect clip);
    void ResetClip();

    void FillRect(Rect r, Color c);
    // Any simple or self-crossing polygon (even-odd rule); fewer than 3 points draw nothing.
    void FillPolygon(std::span<const Vector2> points, Color c);
    void FillCircle(Vector2 centre, float radius, Color c);
    // The part of `r` within a pie: pixels whose direction from `pivot`, measured
    // from `startDegrees` (counter-clockwise from +x) in the given turn, lies
    // within `sweepDegrees`.
    void FillPie(Rect r, Vector2 pivot, float startDegrees, float sweepDegrees, bool clockwise, Color c);
    // One line of text in the built-in font; `scale` pixels per font pixel.
    // Returns the advance in pixels.
    float DrawText(Vector2 topLeft, std::u32string_view text, int scale, Color c);
    void DrawGlyph(Vector2 topLeft, char32_t ch, int scale, Color c);

    void BlendPixel(int x, int y, Color c);
    // A coverage mask (rows top to bottom) in colour `c`, its top-left pixel at (x, top).
    void BlendMask(int x, int top, int width, int height, const std::uint8_t* alpha, Color c);

private:
    void Span(int y, int x0, int x1, Rgba8 c);  // [x0, x1) on row y, already clipped in x

    PixelBuffer& _target;
    int _clipX0 = 0, _clipY0 = 0, _clipX1 = 0, _clipY1 = 0;  // [x0, x1) x [y0, y1)
};

// Straight-alpha src-over of one pixel.
Rgba8 BlendOver(Rgba8 dst, Rgba8 src);

}  // namespace engine::draw
