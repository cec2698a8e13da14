#include "engine/draw/sdl_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"

namespace engine::draw {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

int Count(const PixelBuffer& b, Rgba8 c) {
    int n = 0;
    for (Rgba8 p : b.pixels()) n += p == c;
    return n;
}

DrawCommand Command(DrawOp op, Rect rect, Color color = Color::red()) {
    DrawCommand c;
    c.op = op;
    c.clip = {0, 0, 10000, 10000};
    c.rect = rect;
    c.color = color;
    return c;
}

PixelBuffer Draw(int w, int h, std::vector<DrawCommand> commands, SdlRenderer* with = nullptr) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.commands = std::move(commands);
    SdlRenderer own;
    own.SetTextFont(nullptr);
    PixelBuffer out;
    std::string error;
    EXPECT_TRUE((with != nullptr ? *with : own).Render(list, out, &error)) << error;
    return out;
}

// Art that answers one name with a left-red, right-green picture and counts its calls.
class SplitArt : public SpriteArt {
public:
    const PixelBuffer* Find(std::string_view name, int width, int height) override {
        ++calls[std::string(name)];
        asked = {width, height};
        if (name != "Split") return nullptr;
        PixelBuffer& p = _pixels[{width, height}];
        p.Reset(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) p.Ref(x, y) = x < width / 2 ? kRed : Rgba8{0, 255, 0, 255};
        return &p;
    }
    std::map<std::string, int> calls;
    std::pair<int, int> asked;  // the size of the last picture asked for

private:
    std::map<std::pair<int, int>, PixelBuffer> _pixels;
};

TEST(SdlRenderer, RectCoversPixelsWhoseCentreIsInsideAndTheOriginIsBottomLeft) {
    struct Case {
        Rect rect;
        int expected;
    };
    const Case cases[] = {
        {{2, 3, 4, 2}, 8},        // whole pixels
        {{2.4f, 3, 0.9f, 1}, 1},  // only the centre at 2.5 is inside
        {{2.6f, 3, 0.5f, 1}, 0},  // misses every centre
        {{-5, -5, 7, 7}, 4},      // cut by the target: 2x2 left
        {{8, 8, 10, 10}, 4},      // the far corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Count(Draw(10, 10, {Command(DrawOp::Rect, c.rect)}), kRed), c.expected)
            << c.rect.x << "," << c.rect.y;
    }
    const PixelBuffer b = Draw(4, 3, {Command(DrawOp::Rect, {0, 0, 1, 1})});
    EXPECT_EQ(b.At(0, 0), kRed);
    EXPECT_EQ(b.bytes()[(2 * 4 + 0) * 4], 255);  // the first stored row is the top one
    EXPECT_EQ(b.bytes()[0], 0);
}

TEST(SdlRenderer, ClipLimitsEveryCommandAndClearIgnoresAlpha) {
    DrawCommand rect = Command(DrawOp::Rect, {0, 0, 10, 10});
    rect.clip = {2, 2, 3, 3};
    DrawCommand clear = Command(DrawOp::Clear, {0, 0, 10, 10}, {0, 0, 1, 0});
    clear.clip = {8, 8, 2, 2};
    const PixelBuffer b = Draw(10, 10, {rect, clear});
    EXPECT_EQ(Count(b, kRed), 9);
    EXPECT_EQ(b.At(9, 9), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(b.At(1, 1), kBlack);
}

TEST(SdlRenderer, PolygonsConvexAndConcaveAndDegenerate) {
    DrawCommand u = Command(DrawOp::Polygon, {});
    u.points = {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}};  // a "U"
    PixelBuffer b = Draw(10, 10, {u});
    EXPECT_EQ(b.At(1, 8), kRed);
    EXPECT_EQ(b.At(5, 8), kBlack);
    EXPECT_EQ(b.At(5, 1), kRed);
    EXPECT_EQ(Count(b, kRed), 100 - 4 * 7);

    DrawCommand square = Command(DrawOp::Polygon, {});
    square.points = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    EXPECT_NEAR(Count(Draw(10, 10, {square}), kRed), 36, 6);

    // A five-pointed star drawn in one stroke turns one way throughout but winds twice:
    // by the even-odd rule its middle stays empty.
    DrawCommand star = Command(DrawOp::Polygon, {});
    for (int i = 0; i < 5; ++i) {
        const float a = 1.5708f + static_cast<float>(i) * 2.5133f;  // 144 degrees a step
        star.points.push_back({20.0f + 18.0f * std::cos(a), 20.0f + 18.0f * std::sin(a)});
    }
    b = Draw(40, 40, {star});
    EXPECT_EQ(b.At(20, 20), kBlack);
    EXPECT_EQ(b.At(20, 34), kRed);  // the top point

    DrawCommand line = Command(DrawOp::Polygon, {});
    line.points = {{0, 0}, {4, 4}};
    EXPECT_EQ(Count(Draw(4, 4, {line}), kRed), 0);
}

TEST(SdlRenderer, AlphaBlendsOverTheFrame) {
    DrawCommand half = Command(DrawOp::Rect, {0, 0, 1, 1}, {1, 0, 0, 0.5f});
    DrawCommand blue = Command(DrawOp::Clear, {0, 0, 2, 1}, {0, 0, 1, 1});
    const PixelBuffer b = Draw(2, 1, {blue, half, half});  // two halves make three quarters
    EXPECT_NEAR(b.At(0, 0).r, 191, 2);
    EXPECT_NEAR(b.At(0, 0).b, 64, 2);
    EXPECT_EQ(b.At(1, 0), (Rgba8{0, 0, 255, 255}));
}

TEST(SdlRenderer, RotationDitherAndHoleShapeWhatIsDrawn) {
    // A thin bar turned a quarter stands upright.
    DrawCommand bar = Command(DrawOp::Rect, {2, 9, 16, 2});
    bar.rotation = 90.0f;
    PixelBuffer b = Draw(20, 20, {bar});
    EXPECT_EQ(b.At(10, 16), kRed);
    EXPECT_EQ(b.At(16, 10), kBlack);

    // An ordered dither draws its share of the pixels, spread over every 4x4 block.
    for (float share : {0.25f, 0.5f, 0.75f}) {
        DrawCommand d = Command(DrawOp::Rect, {0, 0, 16, 16});
        d.dither = share;
        const PixelBuffer p = Draw(16, 16, {d});
        EXPECT_EQ(Count(p, kRed), static_cast<int>(256 * share)) << share;
        int inBlock = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) inBlock += p.At(x, y) == kRed;
        EXPECT_EQ(inBlock, static_cast<int>(16 * share)) << share;
    }
    DrawCommand none = Command(DrawOp::Rect, {0, 0, 8, 8});
    none.dither = 0.0f;
    EXPECT_EQ(Count(Draw(8, 8, {none}), kRed), 0);

    // The cut-out circle stays empty; the rest of the rect is drawn.
    DrawCommand holed = Command(DrawOp::Rect, {0, 0, 20, 20});
    holed.holeCenter = {10, 10};
    holed.holeRadius = 5;
    b = Draw(20, 20, {holed});
    EXPECT_EQ(b.At(10, 10), kBlack);
    EXPECT_EQ(b.At(1, 1), kRed);
    EXPECT_NEAR(Count(b, kRed), 400 - 79, 4);  // pi r^2 pixels are cut
}

// A red 20x20 rect with the mask's square over it all.
DrawCommand Masked(Texture mask) {
    DrawCommand c = Command(DrawOp::Rect, {0, 0, 20, 20});
    c.holeCenter = {10, 10};
    c.holeRadius = 10;
    c.holeMask = std::move(mask);
    c.holeOrigin = {0, 0};
    c.holeAxisU = {20, 0};
    c.holeAxisV = {0, 20};
    return c;
}

TEST(SdlRenderer, AHoleMaskCutsItsOwnShapeWithItsSoftEdge) {
    // The mask's left half: inside the inscribed circle, only the left side is cut.
    Texture half(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half.SetPixel(x, y, Color::white());
    PixelBuffer b = Draw(20, 20, {Masked(half)});
    EXPECT_EQ(b.At(4, 10), kBlack) << "cut where the mask is opaque";
    EXPECT_EQ(b.At(15, 10), kRed) << "drawn inside the circle where the mask is clear";
    EXPECT_EQ(b.At(1, 1), kBlack) << "cut outside the circle";

    // A mask rising from clear (left) to opaque (right) fades the rect out between its texel centres.
    Texture ramp(2, 1);
    ramp.SetPixel(1, 0, Color::white());
    b = Draw(20, 20, {Masked(ramp)});
    EXPECT_EQ(b.At(2, 10), kRed);
    EXPECT_EQ(b.At(17, 10), kBlack);
    EXPECT_NEAR(b.At(9, 10).r, 140, 3) << "0.45 of the way: 0.55 of the red left";
    for (int x = 5; x < 15; ++x) EXPECT_GT(b.At(x, 10).r, b.At(x + 1, 10).r) << x;

    // Nothing is cut outside the mask's square, even where its edge texels are opaque.
    Texture full(2, 2);
    for (int i = 0; i < 4; ++i) full.SetPixel(i % 2, i / 2, Color::white());
    DrawCommand small = Masked(full);
    small.holeOrigin = {5, 5};
    small.holeAxisU = {10, 0};
    small.holeAxisV = {0, 10};
    b = Draw(20, 20, {small});
    EXPECT_EQ(b.At(10, 10), kBlack);
    EXPECT_EQ(b.At(2, 2), kRed);
    EXPECT_EQ(Count(b, kRed), 400 - 100);

    // Turned axes turn the mask: the left half of a square turned a quarter is its bottom half.
    DrawCommand turned = Masked(half);
    turned.holeOrigin = {20, 0};
    turned.holeAxisU = {0, 20};
    turned.holeAxisV = {-20, 0};
    b = Draw(20, 20, {turned});
    EXPECT_EQ(b.At(10, 4), kBlack);
    EXPECT_EQ(b.At(10, 15), kRed);
}

TEST(SdlRenderer, AMaskWithoutPixelsFallsBackToTheCircleWithOneLogLine) {
    SdlRenderer renderer;
    renderer.SetTextFont(nullptr);
    Texture file("Graphics/Texture/Missing.svg", 8, 8);
    file.SetName("Game/Texture/Missing");
    ScopedLogCapture log;
    PixelBuffer b = Draw(20, 20, {Masked(file), Masked(file)}, &renderer);
    EXPECT_EQ(b.At(10, 10), kBlack);
    EXPECT_EQ(b.At(15, 10), kBlack);
    EXPECT_EQ(b.At(1, 1), kRed);
    EXPECT_NEAR(Count(b, kRed), 400 - 314, 6);
    int lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("Game/Texture/Missing") != std::string::npos;
    EXPECT_EQ(lines, 1) << "reported once";
    EXPECT_TRUE(log.Contains("plain circles"));
}

TEST(SdlRenderer, AReducedWorldScaleCoarsensTheWorldButNotTheUi) {
    SdlRenderer renderer;
    renderer.SetTextFont(nullptr);
    renderer.SetWorldScale(0.5f);
    DrawCommand dot = Command(DrawOp::Rect, {2, 2, 2, 2});
    DrawCommand ui = Command(DrawOp::Image, {9, 9, 1, 1}, {0, 1, 0, 1});
    const PixelBuffer b = Draw(12, 12, {Command(DrawOp::Clear, {0, 0, 12, 12}, {0, 0, 1, 1}), dot, ui}, &renderer);
    // The 2x2 rect is one pixel of the half-size buffer, stretched back to 2x2.
    EXPECT_EQ(Count(b, kRed), 4);
    EXPECT_EQ(b.At(2, 2), kRed);
    EXPECT_EQ(b.At(3, 3), kRed);
    EXPECT_EQ(b.At(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(Count(b, {0, 255, 0, 255}), 1);  // the UI image at full resolution
    // A world pixel at odd coordinates is not drawn as one screen pixel: the world's are 2x2 blocks.
    const PixelBuffer odd = Draw(12, 12, {Command(DrawOp::Rect, {3, 3, 3, 1})}, &renderer);
    EXPECT_EQ(Count(odd, kRed) % 4, 0) << Count(odd, kRed);
    renderer.SetWorldScale(2.0f);  // out of range: full resolution
    EXPECT_EQ(renderer.worldScale(), 1.0f);
}

TEST(SdlRenderer, RadialFillsCoverTheirSweep) {
    struct Case {
        ui::FillMethod method;
        float amount;
        int expected;  // of 100 pixels
    };
    const Case cases[] = {
        {ui::FillMethod::Radial360, 0.25f, 25}, {ui::FillMethod::Radial360, 0.5f, 50},
        {ui::FillMethod::Radial180, 0.5f, 50},  // a quarter turn about the bottom edge: the left half
        {ui::FillMethod::Horizontal, 0.3f, 30}, {ui::FillMethod::Vertical, 0.6f, 60},
        {ui::FillMethod::Radial90, 0.0f, 0},
    };
    for (const Case& c : cases) {
        DrawCommand img = Command(DrawOp::Image, {0, 0, 10, 10});
        img.filled = true;
        img.fillMethod = c.method;
        img.fillAmount = c.amount;
        EXPECT_NEAR(Count(Draw(10, 10, {img}), kRed), c.expected, 3) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(SdlRenderer, SpritesDrawTheirArtMirroredAndCachedOrAPlaceholderWithout) {
    SplitArt art;
    SdlRenderer renderer;
    renderer.SetTextFont(nullptr);
    renderer.SetSpriteArt(&art);
    DrawCommand img = Command(DrawOp::Image, {0, 0, 20, 10}, Color::white());
    img.sprite = "Split";
    PixelBuffer b = Draw(20, 10, {img}, &renderer);
    EXPECT_EQ(b.At(2, 5), kRed);
    EXPECT_EQ(b.At(17, 5), (Rgba8{0, 255, 0, 255}));
    img.flipX = true;
    b = Draw(20, 10, {img}, &renderer);
    EXPECT_EQ(b.At(2, 5), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(b.At(17, 5), kRed);
    EXPECT_EQ(art.calls["Split"], 1);  // one texture for the name at that size
    EXPECT_EQ(renderer.cachedSprites(), 1u);
    // Dithered art is composed on the CPU from the same pixels.
    img.flipX = false;
    img.dither = 0.5f;
    b = Draw(20, 10, {img}, &renderer);
    EXPECT_EQ(Count(b, kRed), 50);

    // A world rect with a sprite name draws its art too; without art, its flat colour.
    DrawCommand world = Command(DrawOp::Rect, {0, 0, 20, 10}, Color::white());
    world.sprite = "Split";
    world.rotation = 180.0f;  // turned half round: the halves swap
    b = Draw(20, 10, {world}, &renderer);
    EXPECT_EQ(b.At(2, 5), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(b.At(17, 5), kRed);
    world.sprite = "Unknown";
    world.color = Color::red();
    EXPECT_EQ(Count(Draw(20, 10, {world}, &renderer), kRed), 200);

    // A name without art: the palette's placeholder with a darker outline.
    DrawCommand other = Command(DrawOp::Image, {0, 0, 20, 10}, Color::white());
    other.sprite = "Unknown";
    b = Draw(20, 10, {other}, &renderer);
    const Rgba8 inside = b.At(10, 5), edge = b.At(0, 5);
    EXPECT_EQ(inside, ToRgba8(DrawPalette::Default().SpriteTint("Unknown")));
    EXPECT_LT(edge.r + edge.g + edge.b, inside.r + inside.g + inside.b);
}

TEST(SdlRenderer, ASpriteDrawsAtItsTexturesSizeAndWhatCannotBeSeenIsNotDrawn) {
    SplitArt art;
    SdlRenderer renderer;
    renderer.SetTextFont(nullptr);
    renderer.SetSpriteArt(&art);
    // Within a pixel of its texture (20 x 10): drawn at the texture's own size, not squeezed.
    DrawCommand img = Command(DrawOp::Image, {0, 0, 19.6f, 10}, Color::white());
    img.sprite = "Split";
    PixelBuffer b = Draw(20, 10, {img}, &renderer);
    EXPECT_EQ(Count(b, kRed), 100);
    EXPECT_EQ(Count(b, Rgba8{0, 255, 0, 255}), 100);

    struct Case {
        const char* name;
        Rect rect;
        float rotation;
        bool clearedAfter;
        bool drawn;
    };
    const Case cases[] = {
        {"on screen", {4, 2, 8, 6}, 0.0f, false, true},
        {"left of the screen", {-30, 2, 8, 6}, 0.0f, false, false},
        {"above the screen", {4, 40, 8, 6}, 0.0f, false, false},
        {"turned into the screen from beside it", {-4, -3, 2, 16}, 90.0f, false, true},
        {"under a later clear of the whole screen", {4, 2, 8, 6}, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitArt fresh;
        renderer.SetSpriteArt(&fresh);
        DrawCommand sprite = Command(DrawOp::Image, c.rect, Color::white());
        sprite.sprite = "Split";
        sprite.rotation = c.rotation;
        std::vector<DrawCommand> list = {sprite};
        if (c.clearedAfter) list.push_back(Command(DrawOp::Clear, {0, 0, 20, 10}, Color::blue()));
        b = Draw(20, 10, list, &renderer);
        EXPECT_EQ(fresh.calls["Split"] > 0, c.drawn) << "its picture asked for";
        EXPECT_EQ(Count(b, kRed) + Count(b, Rgba8{0, 255, 0, 255}) > 0, c.drawn);
    }
    renderer.SetSpriteArt(nullptr);
}

// A picture far larger than any screen (a minigame's sky seen close up) is
// rasterised smaller, keeping its shape, and stretched: drawn, not dropped.
TEST(SdlRenderer, APictureFarLargerThanTheScreenIsDrawnFromASmallerTexture) {
    SplitArt art;
    SdlRenderer renderer;
    renderer.SetTextFont(nullptr);
    renderer.SetSpriteArt(&art);
    DrawCommand sky = Command(DrawOp::Image, {-19990, -995, 40000, 2000}, Color::white());
    sky.sprite = "Split";
    const PixelBuffer b = Draw(20, 10, {sky}, &renderer);
    EXPECT_EQ(art.asked, (std::pair<int, int>{4096, 205}));
    EXPECT_EQ(b.At(2, 5), kRed) << "the picture's left half";
    EXPECT_EQ(b.At(17, 5), (Rgba8{0, 255, 0, 255})) << "its right half";
    renderer.SetSpriteArt(nullptr);
}

}  // namespace
}  // namespace engine::draw
