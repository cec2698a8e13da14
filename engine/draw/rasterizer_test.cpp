#include "engine/draw/rasterizer.h"

#include <gtest/gtest.h>

#include "engine/draw/bitmap_font.h"

namespace engine::draw {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

int Count(const PixelBuffer& b, Rgba8 c) {
    int n = 0;
    for (Rgba8 p : b.pixels()) n += p == c;
    return n;
}

TEST(Rasterizer, RectCoversPixelsWhoseCentreIsInside) {
    struct Case {
        Rect rect;
        int expected;
    };
    const Case cases[] = {
        {{2, 3, 4, 2}, 8},         // whole pixels
        {{2.4f, 3, 0.9f, 1}, 1},   // only the centre at 2.5 is inside
        {{2.6f, 3, 0.5f, 1}, 0},   // misses every centre
        {{-5, -5, 7, 7}, 4},       // clipped by the buffer: 2x2 left
        {{8, 8, 10, 10}, 4},       // the far corner
    };
    for (const Case& c : cases) {
        PixelBuffer b(10, 10, kBlack);
        Rasterizer r(b);
        r.FillRect(c.rect, Color::red());
        EXPECT_EQ(Count(b, kRed), c.expected) << c.rect.x << "," << c.rect.y;
    }
}

TEST(Rasterizer, OriginIsBottomLeftAndRowsAreStoredTopDown) {
    PixelBuffer b(4, 3, kBlack);
    Rasterizer(b).FillRect({0, 0, 1, 1}, Color::red());
    EXPECT_EQ(b.At(0, 0), kRed);
    // The first stored row is the top one: the red pixel is in the last row.
    EXPECT_EQ(b.bytes()[(2 * 4 + 0) * 4], 255);
    EXPECT_EQ(b.bytes()[0], 0);
}

TEST(Rasterizer, ClipLimitsEveryShape) {
    PixelBuffer b(10, 10, kBlack);
    Rasterizer r(b);
    r.SetClip({0, 0, 5, 10});
    r.FillRect({0, 0, 10, 10}, Color::red());
    const Vector2 tri[] = {{0, 0}, {10, 0}, {10, 10}};
    r.FillPolygon(tri, Color::red());
    r.FillCircle({5, 5}, 5, Color::red());
    EXPECT_EQ(Count(b, kRed), 50);
    EXPECT_EQ(b.At(5, 5), kBlack);
    r.ResetClip();
    r.FillRect({9, 9, 1, 1}, Color::red());
    EXPECT_EQ(b.At(9, 9), kRed);
}

TEST(Rasterizer, PolygonUsesEvenOddAndHandlesConcaveShapes) {
    PixelBuffer b(10, 10, kBlack);
    Rasterizer r(b);
    // A "U": the notch stays empty.
    const Vector2 u[] = {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}};
    r.FillPolygon(u, Color::red());
    EXPECT_EQ(b.At(1, 8), kRed);
    EXPECT_EQ(b.At(5, 8), kBlack);
    EXPECT_EQ(b.At(5, 1), kRed);
    EXPECT_EQ(Count(b, kRed), 100 - 4 * 7);
    // Degenerate input draws nothing.
    PixelBuffer e(4, 4, kBlack);
    const Vector2 line[] = {{0, 0}, {4, 4}};
    Rasterizer(e).FillPolygon(line, Color::red());
    EXPECT_EQ(Count(e, kRed), 0);
}

TEST(Rasterizer, AlphaBlendsOverOpaqueAndTransparentTargets) {
    EXPECT_EQ(BlendOver({0, 0, 0, 255}, {255, 255, 255, 128}), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(BlendOver({10, 20, 30, 255}, {200, 0, 0, 0}), (Rgba8{10, 20, 30, 255}));
    // Over a transparent pixel the colour stays, the alpha is the source's.
    EXPECT_EQ(BlendOver({0, 0, 0, 0}, {200, 100, 50, 64}), (Rgba8{200, 100, 50, 64}));

    PixelBuffer b(2, 1, {0, 0, 255, 255});
    Rasterizer r(b);
    r.FillRect({0, 0, 1, 1}, {1, 0, 0, 0.5f});
    r.FillRect({0, 0, 1, 1}, {1, 0, 0, 0.5f});  // two halves make three quarters
    EXPECT_NEAR(b.At(0, 0).r, 191, 1);
    EXPECT_NEAR(b.At(0, 0).b, 64, 1);
    EXPECT_EQ(b.At(1, 0), (Rgba8{0, 0, 255, 255}));
}

TEST(Rasterizer, PieCoversItsSweepFromTheStartRay) {
    struct Case {
        float start, sweep;
        bool clockwise;
        int expected;  // of 100 pixels around the centre
    };
    const Case cases[] = {
        {0, 90, false, 25},    // upper right quarter
        {90, 90, true, 25},    // the same quarter turning the other way
        {270, 180, false, 50}, // right half
        {0, 360, false, 100},
        {0, 0, false, 0},
    };
    for (const Case& c : cases) {
        PixelBuffer b(10, 10, kBlack);
        Rasterizer(b).FillPie({0, 0, 10, 10}, {5, 5}, c.start, c.sweep, c.clockwise, Color::red());
        EXPECT_EQ(Count(b, kRed), c.expected) << c.start << " " << c.sweep;
    }
    PixelBuffer q(10, 10, kBlack);
    Rasterizer(q).FillPie({0, 0, 10, 10}, {5, 5}, 0, 90, false, Color::red());
    EXPECT_EQ(q.At(7, 7), kRed);
    EXPECT_EQ(q.At(2, 7), kBlack);
}

TEST(Rasterizer, TextDrawsGlyphsAndBoxesForUnknownCharacters) {
    // "1" in the font: a vertical bar in the middle column.
    PixelBuffer b(12, 8, kBlack);
    Rasterizer r(b);
    const float advance = r.DrawText({0, 8}, U"1\u3042", 1, Color::red());
    EXPECT_EQ(advance, 12.0f);
    for (int row = 0; row < 7; ++row) EXPECT_EQ(b.At(2, 7 - row), kRed) << row;
    EXPECT_EQ(b.At(0, 3), kBlack);
    // The box: all four edges of the 5x7 glyph, hollow inside.
    EXPECT_EQ(b.At(6, 7), kRed);
    EXPECT_EQ(b.At(10, 1), kRed);
    EXPECT_EQ(b.At(8, 4), kBlack);

    EXPECT_TRUE(BitmapFont::HasGlyph(U'A'));
    EXPECT_TRUE(BitmapFont::HasGlyph(U'\u00D7'));
    EXPECT_FALSE(BitmapFont::HasGlyph(U'\u3042'));

    // Scale 2 doubles every font pixel.
    PixelBuffer big(12, 16, kBlack);
    Rasterizer(big).DrawText({0, 16}, U"1", 2, Color::red());
    EXPECT_EQ(Count(b, kRed), 10 + 20);  // "1" has 10 pixels, the box 20
    EXPECT_EQ(Count(big, kRed), 4 * 10);
}

}  // namespace
}  // namespace engine::draw
