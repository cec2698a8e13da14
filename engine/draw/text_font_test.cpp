/*
 * Tests TextFont directly and through SdlRenderer, using the font table in the source tree's
 * assets and whichever listed font opens. Checks on drawn text compare pixel ranges and counts,
 * not exact images, so they do not depend on one font's outlines. The fixture switches the global
 * asset root for each test and puts it back afterwards; each test makes its own TextFont, so load
 * state, caches and reported strings start fresh.
 */
#include "engine/draw/text_font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/ui/text_model.h"

namespace engine::draw {
namespace {

// The shipped font table, read from the source tree's assets.
class TextFontTest : public ::testing::Test {
protected:
    // The root is process-wide, so the old value is saved for TearDown; otherwise later tests
    // would read from this one.
    void SetUp() override {
        _root = Resources::assetRoot();
        Resources::SetAssetRoot(POM_SOURCE_DIR "/assets");
    }
    void TearDown() override { Resources::SetAssetRoot(_root); }

    // One text command over a black 120x40 target.
    static DrawList TextList(std::u32string text, Color color, float size, Rect box = {10, 5, 100, 30}) {
        // The clip covers the whole target, so by default only the box decides where text lands; a
        // test of clipping narrows it afterwards.
        DrawList list;
        list.width = 120;
        list.height = 40;
        DrawCommand c;
        c.op = DrawOp::Text;
        c.source = "Label";
        c.clip = {0, 0, 120, 40};
        c.rect = box;
        c.color = color;
        c.spans.push_back({std::move(text), color, size});
        list.commands.push_back(std::move(c));
        return list;
    }

    std::string _root;
};

TEST_F(TextFontTest, ShapesJapaneseAndLatinAndFindsMissingGlyphs) {
    TextFont font;
    ASSERT_TRUE(font.Ready()) << font.error();
    struct Case {
        std::u32string text;
        std::u32string missing;
    } cases[] = {
        {U"スタート!", U""},       {U"ありがとう ございました", U""},
        {U"Score 12,345 ×3", U""}, {U"a\U000F0001b\U000F0001", U"\U000F0001"},  // a private-use code point, listed once
        {U"\n\t ", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(font.MissingGlyphs(c.text), c.missing) << ui::EncodeUtf8(c.text);

    const int px = font.Pixels(24);
    // Line height covers ascent and descent, so it is expected to exceed the nominal size.
    EXPECT_GT(font.LineHeight(px), px);
    EXPECT_GT(font.Width("あい", px), font.Width("あ", px));
    // The limit equals the exact width of two characters, which checks that a prefix as wide as
    // the limit still fits.
    EXPECT_EQ(font.Fit(U"あいうえお", px, font.Width("あい", px)), 2);
    EXPECT_EQ(font.Fit(U"あいうえお", px, 1), 1);  // one glyph at least

    const GlyphMask* m = font.Mask("あ", px);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(font.Mask("あ", px), m);  // cached
    // Only masks are counted; the widths measured above sit in a separate cache.
    EXPECT_EQ(font.cachedRuns(), 1u);
    int covered = 0;
    for (std::uint8_t a : m->alpha) covered += a > 0;
    EXPECT_GT(covered, 20);
}

TEST_F(TextFontTest, MissingGlyphsAreLoggedOncePerString) {
    TextFont font;
    ScopedLogCapture log;
    EXPECT_TRUE(font.ReportMissing(U"x\U000F0002", "Label"));
    // The repeat still returns true, as the glyph is still missing; only the log line is held
    // back, which the count below checks.
    EXPECT_TRUE(font.ReportMissing(U"x\U000F0002", "Label"));
    EXPECT_FALSE(font.ReportMissing(U"ok", "Label"));
    int lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("U+F0002") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextFontTest, TextDrawsAntialiasedGlyphsCentredInItsBox) {
    TextFont font;
    SdlRenderer renderer;
    renderer.SetTextFont(&font);
    PixelBuffer img;
    renderer.Render(TextList(U"ポム", {1, 1, 0, 1}, 16), img);
    // minX and maxX start outside the target so that the first lit pixel replaces both.
    int lit = 0, partial = 0, minX = 120, maxX = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const Rgba8 p = img.At(x, y);
            EXPECT_EQ(p.b, 0);  // yellow over black only
            if (p.r == 0) continue;
            ++lit;
            partial += p.r < 255;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            EXPECT_TRUE(y >= 5 && y < 35) << x << "," << y;
        }
    // Needed for the centring check too: with nothing lit, the starting values average (120 - 1) *
    // 0.5 = 59.5, which would pass as centred.
    EXPECT_GT(lit, 30);
    EXPECT_GT(partial, 0);  // edges are smoothed
    // The box starts at x 10 and is 100 wide, so its centre is 60; the tolerance of 3 allows for
    // side bearings and rounding.
    EXPECT_NEAR((minX + maxX) * 0.5, 60.0, 3.0);

    // The command's clip cuts the glyphs.
    DrawList clipped = TextList(U"ポム", {1, 1, 0, 1}, 16);
    // The text is centred on x 60, so this clip cuts through it and leaves pixels only on the
    // left.
    clipped.commands[0].clip = {0, 0, 60, 40};
    renderer.Render(clipped, img);
    int left = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            if (img.At(x, y).r == 0) continue;
            EXPECT_LT(x, 60) << x << "," << y;
            ++left;
        }
    EXPECT_GT(left, 0);

    // A long line wraps inside the box's width.
    renderer.Render(TextList(U"あいうえおかきくけこさしすせそ", {1, 1, 1, 1}, 12, {30, 0, 60, 40}), img);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (img.At(x, y).r != 0) {
                // The box spans x 30 to 90, with 2 pixels of slack on each side. Fifteen
                // characters at size 12 need roughly 180 pixels on one line, so unwrapped text
                // would spill out.
                EXPECT_TRUE(x >= 28 && x < 92) << x << "," << y;
            }
}

TEST_F(TextFontTest, WithoutAFontTableTextIsNotDrawnAndTheFailureIsLogged) {
    // The test expects no font table under this root, so loading stops before the library is
    // opened.
    Resources::SetAssetRoot(POM_SOURCE_DIR "/assets/Test");
    TextFont font;
    ScopedLogCapture log;
    EXPECT_FALSE(font.Ready());
    // The second call takes the path that answers from the stored error.
    EXPECT_FALSE(font.Ready());
    EXPECT_TRUE(log.Contains("text font:"));
    EXPECT_EQ(font.Mask("a", 12), nullptr);

    // Without a font, text draws nothing (the failure is logged once).
    SdlRenderer renderer;
    renderer.SetTextFont(&font);
    PixelBuffer img;
    ASSERT_TRUE(renderer.Render(TextList(U"1", {1, 0, 0, 1}, 8), img));
    // The target must hold just the opaque black background, though Render itself still reports
    // success.
    for (const Rgba8& p : img.pixels()) ASSERT_EQ(p, (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::draw
