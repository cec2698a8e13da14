/*
 * Turns shapes into blended pixels of the target buffer. A fill converts its colour to 8 bits,
 * turns its edges into half-open pixel ranges by the centre rule, cuts them to the clip and blends
 * with BlendOver. Rectangles, polygons and circles go row by row through Span, while pies and
 * masks decide pixel by pixel; text becomes one small rectangle per font pixel. The clip has to
 * stay within the buffer because Ref does not check bounds, so a target that is resized needs
 * ResetClip before further drawing.
 */
#include "engine/draw/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw/bitmap_font.h"

namespace engine::draw {
namespace {

// First pixel whose centre is at or right of `edge`.
int FirstCentreAtOrAfter(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

constexpr float kPi = 3.14159265358979f;

}  // namespace

Rgba8 BlendOver(Rgba8 dst, Rgba8 src) {
    if (src.a == 255) return src;
    if (src.a == 0) return dst;
    const int sa = src.a;
    const int da = dst.a * (255 - sa) / 255;  // destination's share
    // Never above 255, since da is at most 255 - sa. White at alpha 128 over opaque black gives da
    // = 127, oa = 255 and channels of (255 * 128 + 127) / 255 = 128.
    const int oa = sa + da;
    if (oa == 0) return {};
    // Dividing by oa keeps the result in straight alpha; adding oa / 2 rounds to nearest.
    auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da + oa / 2) / oa); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<std::uint8_t>(oa)};
}

Rasterizer::Rasterizer(PixelBuffer& target) : _target(target) { ResetClip(); }

void Rasterizer::ResetClip() {
    _clipX0 = _clipY0 = 0;
    _clipX1 = _target.width();
    _clipY1 = _target.height();
}

void Rasterizer::SetClip(Rect clip) {
    // Starts from the full buffer, so a new clip replaces the last one instead of narrowing it. A
    // clip outside the buffer leaves an empty range and nothing is drawn.
    ResetClip();
    _clipX0 = std::max(_clipX0, FirstCentreAtOrAfter(clip.xMin()));
    _clipY0 = std::max(_clipY0, FirstCentreAtOrAfter(clip.yMin()));
    _clipX1 = std::min(_clipX1, FirstCentreAtOrAfter(clip.xMax()));
    _clipY1 = std::min(_clipY1, FirstCentreAtOrAfter(clip.yMax()));
}

// The caller must have clipped y too. An empty or reversed range draws nothing.
void Rasterizer::Span(int y, int x0, int x1, Rgba8 c) {
    for (int x = x0; x < x1; ++x) {
        Rgba8& p = _target.Ref(x, y);
        p = BlendOver(p, c);
    }
}

void Rasterizer::BlendPixel(int x, int y, Color c) {
    if (x < _clipX0 || x >= _clipX1 || y < _clipY0 || y >= _clipY1) return;
    Rgba8& p = _target.Ref(x, y);
    p = BlendOver(p, ToRgba8(c));
}

void Rasterizer::BlendMask(int x, int top, int width, int height, const std::uint8_t* alpha, Color c) {
    const Rgba8 base = ToRgba8(c);
    if (base.a == 0) return;
    for (int row = 0; row < height; ++row) {
        const int y = top - row;
        if (y < _clipY0 || y >= _clipY1) continue;
        const std::uint8_t* line = alpha + static_cast<std::ptrdiff_t>(row) * width;
        // Starts at the first column inside the clip: with x = -3 and a clip from 0, that is
        // column 3.
        for (int col = std::max(0, _clipX0 - x); col < width && x + col < _clipX1; ++col) {
            const int a = line[col];
            if (a == 0) continue;
            Rgba8 src = base;
            // Scales the colour's alpha by the coverage, rounded: 128 and 128 give (16384 + 127) /
            // 255 = 64.
            src.a = static_cast<std::uint8_t>((base.a * a + 127) / 255);
            Rgba8& p = _target.Ref(x + col, y);
            p = BlendOver(p, src);
        }
    }
}

void Rasterizer::FillRect(Rect r, Color c) {
    const Rgba8 px = ToRgba8(c);
    if (px.a == 0) return;
    // Rectangles that share an edge neither overlap nor leave a gap. From 2.4 to 3.3 the range is
    // ceil(1.9) = 2 to ceil(2.8) = 3, so only pixel 2 is filled.
    const int x0 = std::max(_clipX0, FirstCentreAtOrAfter(r.xMin()));
    const int x1 = std::min(_clipX1, FirstCentreAtOrAfter(r.xMax()));
    const int y0 = std::max(_clipY0, FirstCentreAtOrAfter(r.yMin()));
    const int y1 = std::min(_clipY1, FirstCentreAtOrAfter(r.yMax()));
    for (int y = y0; y < y1; ++y) Span(y, x0, x1, px);
}

void Rasterizer::FillPolygon(std::span<const Vector2> points, Color c) {
    const Rgba8 px = ToRgba8(c);
    if (points.size() < 3 || px.a == 0) return;
    float minY = points[0].y, maxY = points[0].y;
    for (Vector2 p : points) {
        // One bad point drops the whole polygon: NaN or infinity cannot be converted to a pixel
        // index, and NaN would break the sort.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(_clipY0, FirstCentreAtOrAfter(minY));
    const int y1 = std::min(_clipY1, FirstCentreAtOrAfter(maxY));
    std::vector<float> xs;
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vector2 a = points[i];
            Vector2 b = points[(i + 1) % points.size()];
            // Using <= at both ends counts a shared vertex once and skips horizontal edges, so the
            // division below is never by zero and crossings come in pairs.
            if ((a.y <= cy) == (b.y <= cy)) continue;  // the edge does not cross this row
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between the 1st and 2nd crossing, the 3rd and 4th, and so on. Crossings at 0, 3, 7
        // and 10 fill pixels 0 to 2 and 7 to 9.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int x0 = std::max(_clipX0, FirstCentreAtOrAfter(xs[i]));
            const int x1 = std::min(_clipX1, FirstCentreAtOrAfter(xs[i + 1]));
            Span(y, x0, x1, px);
        }
    }
}

void Rasterizer::FillCircle(Vector2 centre, float radius, Color c) {
    const Rgba8 px = ToRgba8(c);
    if (!(radius > 0.0f) || px.a == 0) return;
    const int y0 = std::max(_clipY0, FirstCentreAtOrAfter(centre.y - radius));
    const int y1 = std::min(_clipY1, FirstCentreAtOrAfter(centre.y + radius));
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        // The square of half the row's chord. For centre (5, 5), radius 5 and row 0 it is 25 -
        // 20.25 = 4.75, so half is about 2.18 and pixels 3 to 6 are filled.
        const float h = radius * radius - dy * dy;
        if (h < 0.0f) continue;
        const float half = std::sqrt(h);
        const int x0 = std::max(_clipX0, FirstCentreAtOrAfter(centre.x - half));
        const int x1 = std::min(_clipX1, FirstCentreAtOrAfter(centre.x + half));
        Span(y, x0, x1, px);
    }
}

void Rasterizer::FillPie(Rect r, Vector2 pivot, float startDegrees, float sweepDegrees, bool clockwise, Color c) {
    const Rgba8 px = ToRgba8(c);
    if (px.a == 0 || !(sweepDegrees > 0.0f)) return;
    if (sweepDegrees >= 360.0f) {
        FillRect(r, c);
        return;
    }
    const int x0 = std::max(_clipX0, FirstCentreAtOrAfter(r.xMin()));
    const int x1 = std::min(_clipX1, FirstCentreAtOrAfter(r.xMax()));
    const int y0 = std::max(_clipY0, FirstCentreAtOrAfter(r.yMin()));
    const int y1 = std::min(_clipY1, FirstCentreAtOrAfter(r.yMax()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - pivot.x;
            const float dy = static_cast<float>(y) + 0.5f - pivot.y;
            // The angle from the start ray, in the turn's direction. Clockwise from 90, a pixel at
            // 45 degrees gives -45, negated to 45.
            float deg = std::atan2(dy, dx) * 180.0f / kPi - startDegrees;
            if (clockwise) deg = -deg;
            deg = std::fmod(deg, 360.0f);
            // fmod keeps the sign, so negative angles are moved up by a full turn. Rounding just
            // below the start ray then lands near 360, which the next step folds back to 0.
            if (deg < 0.0f) deg += 360.0f;
            // A pixel on the start ray belongs to the pie.
            if (deg > 359.999f) deg = 0.0f;
            if (deg <= sweepDegrees) {
                Rgba8& p = _target.Ref(x, y);
                p = BlendOver(p, px);
            }
        }
    }
}

void Rasterizer::DrawGlyph(Vector2 topLeft, char32_t ch, int scale, Color c) {
    if (scale < 1) scale = 1;
    const float s = static_cast<float>(scale);
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
        for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
            if (!BitmapFont::Pixel(ch, col, row)) continue;
            // Font rows run downwards while y runs up: row 0 with the top at 8 and scale 1 covers
            // y from 7 to 8.
            FillRect(Rect(topLeft.x + static_cast<float>(col) * s, topLeft.y - static_cast<float>(row + 1) * s, s, s),
                     c);
        }
    }
}

float Rasterizer::DrawText(Vector2 topLeft, std::u32string_view text, int scale, Color c) {
    // Clamped here as well as in DrawGlyph because the advance depends on it.
    if (scale < 1) scale = 1;
    const float advance = static_cast<float>(BitmapFont::kCellWidth * scale);
    Vector2 at = topLeft;
    for (char32_t ch : text) {
        if (ch != U' ') DrawGlyph(at, ch, scale, c);
        // Spaces advance too, and the returned width includes the gap after the last character.
        at.x += advance;
    }
    return at.x - topLeft.x;
}

}  // namespace engine::draw
