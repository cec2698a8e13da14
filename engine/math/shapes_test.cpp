/*
 * Pins down the edge rules of the colour and box types with small literal values. Rect excludes
 * its max edges and Bounds includes its faces, so touching rectangles do not overlap while
 * touching boxes do intersect. The Bounds test grows one box step by step, so its later
 * expectations depend on the earlier Encapsulate calls.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(ColorTest, ConstantsLerpAndBytes) {
    EXPECT_EQ(Color::white(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // t = 2 is clamped to 1, so the blend stops at white.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_NE(Color::red(), Color::green());

    // 0.5 * 255 = 127.5 -> 128 (half to even); out-of-range channels clamp.
    EXPECT_EQ(Color32(Color(0.5f, 2.0f, -1.0f, 1.0f)), Color32(128, 255, 0, 255));
    EXPECT_EQ(Color32(Color(0.5f / 255.0f * 5.0f, 0, 0, 0)).r, 2);  // 2.5 -> 2
    Color32 c{10, 20, 30, 255};
    // Both round trips, through float channels and through the packed integer, must restore each
    // byte exactly.
    EXPECT_EQ(Color32(c.ToColor()), c);
    EXPECT_EQ(Color32::FromRGBA(c.ToRGBA()), c);
    // Byte interpolation drops the fraction, 127.5 -> 127, unlike the conversion from Color above,
    // which rounds to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
}

TEST(RectTest, HalfOpenContainsAndStrictOverlaps) {
    Rect r{0, 0, 2, 1};
    EXPECT_EQ(r.center(), (Vector2{1, 0.5f}));
    EXPECT_EQ(r.max(), (Vector2{2, 1}));
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({2, 0.5f}));
    // Spans x 0..2 and y 0..1, the same area as r.
    EXPECT_TRUE(Rect(2, 1, -2, -1).Contains({1, 0.5f}));  // negative size normalised
    EXPECT_TRUE(r.Overlaps({1.9f, 0.9f, 1, 1}));
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));  // shared edge
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(BoundsTest, MinMaxContainsIntersectsEncapsulate) {
    // The second argument is the full size, so the extents are half of it.
    Bounds b({1, 1, 1}, {2, 4, 6});
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.min(), (Vector3{0, -1, -2}));
    EXPECT_EQ(b.max(), (Vector3{2, 3, 4}));
    EXPECT_TRUE(b.Contains({2, 3, 4}));  // faces included
    EXPECT_FALSE(b.Contains({2.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({2, 0, 0}, {3, 1, 1})));  // touching counts
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({2.5f, 0, 0}, {3, 1, 1})));
    // Only x lies outside the box, so just its upper x face moves, from 2 to 5.
    b.Encapsulate(Vector3{5, 0, 0});
    EXPECT_EQ(b.max(), (Vector3{5, 3, 4}));
    EXPECT_EQ(b.min(), (Vector3{0, -1, -2}));
    b.Encapsulate(Bounds::FromMinMax({-1, -1, -1}, {0, 10, 0}));
    EXPECT_EQ(b.min(), (Vector3{-1, -1, -2}));
    EXPECT_EQ(b.max(), (Vector3{5, 10, 4}));
    // y and z lie on the box and add nothing; x is 2 beyond the face at 5, giving 2 * 2 = 4.
    EXPECT_FLOAT_EQ(b.SqrDistance({7, 10, 4}), 4.0f);
}

}  // namespace
}  // namespace engine
