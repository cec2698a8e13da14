/*
 * Builds small worlds in memory and checks the frames drawn from them, as the DrawList that
 * FrameBuilder makes, as the pixels SdlRenderer makes of that list, or both. The fixture's fixed
 * screen and camera put world (0, 0) at pixel (100, 50), so expected positions can be worked out
 * by hand. Where a test checks the list before the pixels, a failure tells a wrong build from a
 * wrong render. The PNG and palette tests at the end need no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/camera/camera.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/draw/draw_color.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/png_codec.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace engine::draw {
namespace {

// A 200x100 screen, an orthographic camera of 10 units height (10 pixels per unit).
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSize::Set(200, 100);
        GameObject* camObj = world.CreateGameObject("Main Camera");
        camObj->transform().SetPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // The alpha is 0, yet the tests expect cleared pixels to read {0, 0, 255, 255}: a solid
        // clear has to leave the target opaque.
        camera->SetBackgroundColor({0, 0, 1, 0});
    }
    // ScreenSize is static state, so a size left behind would reach tests that run later.
    void TearDown() override { ScreenSize::Reset(); }

    GameObject* Box(const std::string& name, Vector3 pos, Vector2 size) {
        GameObject* o = world.CreateGameObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }

    // Builds and renders afresh on each call, so changes made to the world in between show up. A
    // failed render is recorded without ending the test; if the buffer is then empty, At gives
    // transparent black instead of reading out of bounds.
    PixelBuffer Render(int w = 200, int h = 100) {
        DrawList list = FrameBuilder().Build(world, w, h);
        PixelBuffer out;
        std::string error;
        EXPECT_TRUE(SdlRenderer().Render(list, out, &error)) << error;
        return out;
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(FrameTest, CollidersAreDrawnInTheirDataColourAndCulledByMask) {
    GameObject* pom = Box("Pom", {0, 0, 0}, {2, 2});
    pom->SetTag("Player");
    GameObject* custom = Box("Crate", {5, 0, 0}, {1, 1});
    custom->AddComponent<DrawColor>()->SetColor(Color::green());
    Box("Untagged", {-5, 0, 0}, {1, 1});  // no colour from data: not drawn
    // A tagged trigger is an area, not a thing: not drawn unless a DrawColor asks for it.
    GameObject* zone = Box("Zone", {0, 3, 0}, {4, 1});
    zone->SetTag("Player");
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);

    DrawList list = FrameBuilder().Build(world, 200, 100);
    // Clear, Pom and Crate. This is an ASSERT because the indexing below needs the entries.
    ASSERT_EQ(list.commands.size(), 3u) << list.ToText();
    EXPECT_EQ(list.commands[0].op, DrawOp::Clear);
    EXPECT_EQ(list.commands[1].op, DrawOp::Rect);
    // Pom is 2 units wide around x = 0, so it spans 100 - 10 to 100 + 10 pixels.
    EXPECT_NEAR(list.commands[1].rect.x, 90.0f, 1e-3f);
    EXPECT_NEAR(list.commands[1].rect.width, 20.0f, 1e-3f);

    PixelBuffer img = Render();
    EXPECT_EQ(img.At(100, 50), ToRgba8(*DrawPalette::Default().TagColor("Player")));
    // Crate at x = 5 is centred on pixel 100 + 5 * 10 = 150; the untagged box would be at 50.
    EXPECT_EQ(img.At(150, 50), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(img.At(50, 50), (Rgba8{0, 0, 255, 255}));
    // Twice the target size: everything scales with it.
    EXPECT_EQ(Render(400, 200).At(200, 100), ToRgba8(*DrawPalette::Default().TagColor("Player")));

    // Clears the bit of layer 0, where Pom is expected to be because no layer was set.
    camera->SetCullingMask(~(1u << 0));
    EXPECT_EQ(Render().At(100, 50), (Rgba8{0, 0, 255, 255}));
}

TEST_F(FrameTest, ViewportsClipAndCamerasDrawInDepthOrder) {
    Box("Pom", {0, 0, 0}, {30, 30})->SetTag("Player");
    camera->SetRect({0, 0.25f, 1, 0.5f});  // a letter-boxed view
    GameObject* back = world.CreateGameObject("Back");
    Camera* bars = back->AddComponent<Camera>();
    // The lower depth makes this camera draw first. Drawn second, its black clear would wipe out
    // the box.
    bars->SetDepth(-10);
    bars->SetCullingMask(0);
    bars->SetClearFlags(CameraClearFlags::SolidColor);
    bars->SetBackgroundColor(Color::black());

    PixelBuffer img = Render();
    // The view covers rows 25 to 74, so rows 10 and 90 lie in the bars. The box is 30 units high
    // against the view's 10 and would spill into both if it were not clipped.
    EXPECT_EQ(img.At(100, 10), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.At(100, 90), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.At(100, 50), ToRgba8(*DrawPalette::Default().TagColor("Player")));
}

TEST_F(FrameTest, UiImagesFillsTextsAndFadeDrawOverTheWorld) {
    using namespace ui::testing;
    ui::Canvas* canvas = MakeCanvas(world, "Canvas");
    canvas->gameObject().AddComponent<ui::RectTransform>();
    canvas->Layout({200, 100});
    ui::Image* gauge = MakeImage(world, "Gauge", canvas->transform(), {0, 0}, {100, 20});
    gauge->SetType(ui::ImageType::Filled);
    gauge->SetFillMethod(ui::FillMethod::Horizontal);
    gauge->SetFillAmount(0.25f);
    gauge->SetColor(Color::red());
    ui::RectTransform* label = MakeRect(world, "Label", canvas->transform(), {0, 30}, {200, 20});
    auto* text = label->gameObject().AddComponent<ui::Text>();
    text->SetText("x<color=#00ff00>1</color>");
    text->SetFontSize(8);
    // Runs again so that the rectangles added since the first pass are placed before the frame is
    // built.
    canvas->Layout({200, 100});

    DrawList list = FrameBuilder().Build(world, 200, 100);
    const std::string dump = list.ToText();
    // Gauge is centred: (200 - 100) / 2 = 50 and (100 - 20) / 2 = 40. Label sits 30 higher, so its
    // bottom edge is 50 + 30 - 10 = 70.
    EXPECT_NE(dump.find("image Gauge [50 40 100 20] #ff0000ff fill 0 0.250"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text Label [0 70 200 20] #ffffffff \"x1\""), std::string::npos) << dump;

    PixelBuffer img = Render();
    // A quarter of 100 pixels is 25, so red runs from x = 50 up to 75.
    EXPECT_EQ(img.At(60, 50), (Rgba8{255, 0, 0, 255}));   // filled quarter
    EXPECT_EQ(img.At(90, 50), (Rgba8{0, 0, 255, 255}));   // the rest is empty
    // The shaped "x" in white, then the "1" in its tag's green to the right of it.
    int green = 0, white = 0, whiteRight = -1, greenLeft = 200;
    for (int y = 70; y < 90; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba8 p = img.At(x, y);
            // The backdrop is pure blue, so a partly covered edge pixel keeps some of it. Asking
            // for b < 64 counts only pixels about three quarters covered by green; the white test
            // needs about half.
            if (p.g > 128 && p.r < 64 && p.b < 64) {
                ++green;
                greenLeft = std::min(greenLeft, x);
            }
            if (p.r > 128 && p.g > 128 && p.b > 192) {
                ++white;
                whiteRight = std::max(whiteRight, x);
            }
        }
    // Both counts matter: with no pixels found, the start values -1 and 200 would satisfy the
    // order check by themselves.
    EXPECT_GT(green, 0);
    EXPECT_GT(white, 0);
    EXPECT_LT(whiteRight, greenLeft);
    // A full-screen fade at half alpha on top.
    ui::Image* fade = MakeFullScreenImage(world, "Fade", canvas->transform());
    fade->SetColor({1, 1, 1, 0.5f});
    canvas->Layout({200, 100});
    // This pixel is in the gauge's empty part, so white at half alpha lies over plain blue: 0
    // becomes 128 and 255 stays.
    EXPECT_EQ(Render().At(90, 50), (Rgba8{128, 128, 255, 255}));
}

// A screen-wide dark sprite receiving a hole: "_WLPTMatrix" maps world [-2, 2] x [-2, 2]
// (pixels 80..120 x 30..70) onto the mask's square.
TEST_F(FrameTest, TheHoleMaskIsCarriedInTheDrawListAndCutsItsShape) {
    GameObject* dark = world.CreateGameObject("Dark");
    dark->transform().SetLocalScale({20, 10, 1});
    auto* sprite = dark->AddComponent<SpriteRenderer>();
    sprite->SetColor({0.2f, 0.2f, 0.2f, 1});
    Matrix4x4 worldToMask = Matrix4x4::identity();
    // x = -2 gives -0.5 + 0.5 = 0 and x = 2 gives 1; the next row does the same for y.
    worldToMask.SetRow(0, {0.25f, 0, 0, 0.5f});
    worldToMask.SetRow(1, {0, 0.25f, 0, 0.5f});
    worldToMask.SetRow(2, {0, 0, 1, 0.5f});
    MaterialPropertyBlock block;
    // The block's matrix starts from sprite-local points: local to world is applied first, then
    // world to mask. It is computed after the scale is set because it includes it.
    block.SetMatrix("_WLPTMatrix", worldToMask * sprite->localToWorldMatrix());
    sprite->SetPropertyBlock(block);
    // The mask's left half: a shape no circle gives.
    Texture half(8, 8);
    half.SetName("Test/HalfMask");
    // Columns 4 to 7 stay as created and have to read as clear. Over the square's 40 pixels a
    // texel is 5 wide, so the opaque half covers x = 80 to 99.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half.SetPixel(x, y, Color::white());
    const Rgba8 background{0, 0, 255, 255};

    Shader::SetGlobalTexture("_HoleMaskTex", &half);
    DrawList list = FrameBuilder().Build(world, 200, 100);
    ASSERT_EQ(list.commands.size(), 2u) << list.ToText();
    const DrawCommand& cmd = list.commands[1];
    EXPECT_EQ(cmd.holeMask.name(), "Test/HalfMask");
    EXPECT_EQ(cmd.holeMask.pixels(), half.pixels()) << "the mask's own pixels travel with the command";
    // The corner (-2, -2) lands on 100 - 20 = 80 and 50 - 20 = 30. A side of 4 units is 40 pixels,
    // and the radius is half of that.
    EXPECT_NEAR(cmd.holeOrigin.x, 80, 0.01f);
    EXPECT_NEAR(cmd.holeOrigin.y, 30, 0.01f);
    EXPECT_NEAR(cmd.holeAxisU.x, 40, 0.01f);
    EXPECT_NEAR(cmd.holeAxisV.y, 40, 0.01f);
    EXPECT_NEAR(cmd.holeRadius, 20, 0.01f);
    EXPECT_NE(list.ToText().find("hole Test/HalfMask"), std::string::npos) << list.ToText();
    PixelBuffer img = Render();
    EXPECT_EQ(img.At(85, 50), background) << "cut where the mask is opaque";
    EXPECT_NE(img.At(115, 50), background) << "drawn inside the circle where the mask is clear";
    EXPECT_NE(img.At(60, 50), background) << "drawn outside the mask's square";

    // Without a bound mask the hole is the square's inscribed circle, reported once.
    Shader::SetGlobalTexture("_HoleMaskTex", nullptr);
    // Capture starts before two more frames are built, one here and one in Render(), each by its
    // own FrameBuilder. The single line expected below therefore has to hold across builders.
    ScopedLogCapture log;
    list = FrameBuilder().Build(world, 200, 100);
    EXPECT_FALSE(list.commands[1].holeMask.isValid());
    EXPECT_NEAR(list.commands[1].holeRadius, 20, 0.01f);
    img = Render();
    EXPECT_EQ(img.At(85, 50), background);
    EXPECT_EQ(img.At(115, 50), background) << "the circle cuts both sides";
    // Row 72 is about 22 pixels above the centre, past the radius of 20, while 85 and 115 are
    // about 15 away and are cut.
    EXPECT_NE(img.At(100, 72), background);
    int lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("_HoleMaskTex") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the frames without a mask";
    EXPECT_TRUE(log.Contains("Dark"));
}

TEST(Png, RoundTripsThroughAFileAndReportsBadFiles) {
    PixelBuffer img(7, 3, {1, 2, 3, 4});
    img.Ref(6, 0) = {250, 128, 0, 255};
    const std::string file = ::testing::TempDir() + "/pom_png_round_trip.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, img, &error)) << error;
    PixelBuffer back;
    ASSERT_TRUE(ReadPng(file, back, &error)) << error;
    EXPECT_EQ(back.width(), 7);
    EXPECT_EQ(back.pixels(), img.pixels());

    // A cut file fails and leaves the buffer as it was.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(size / 2));
    EXPECT_FALSE(ReadPng(file, back, &error));
    // `back` still holds the first read, since ReadPng hands over its pixels only on success.
    EXPECT_EQ(back.pixels(), img.pixels());
    EXPECT_FALSE(ReadPng(file + ".missing", back, &error));
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", img, &error));
    EXPECT_FALSE(error.empty());
}

TEST(DrawPalette, MergesDataAndRejectsMalformedTables) {
    DrawPalette p = DrawPalette::Default();
    // Boss has three numbers and gets full alpha; the 0.5 of layer 3 becomes 127.5 and rounds to
    // 128.
    ASSERT_TRUE(p.Merge(nlohmann::json::parse(R"({"tags": {"Boss": [1, 0, 1]}, "layers": {"3": [0, 1, 0, 0.5]}})")));
    EXPECT_EQ(ToRgba8(*p.TagColor("Boss")), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(ToRgba8(*p.LayerColor(3)), (Rgba8{0, 255, 0, 128}));
    std::string error;
    EXPECT_FALSE(p.Merge(nlohmann::json::parse(R"({"layers": {"40": [0, 0, 0]}})"), &error));
    EXPECT_FALSE(p.Merge(nlohmann::json::parse(R"({"tags": {"Enemy": "red"}})"), &error));
    EXPECT_NE(ToRgba8(*p.TagColor("Enemy")), (Rgba8{0, 0, 0, 255}));  // unchanged
    // Placeholder tints are stable per path and differ between paths.
    EXPECT_EQ(ToRgba8(p.SpriteTint("a/b")), ToRgba8(p.SpriteTint("a/b")));
    EXPECT_NE(ToRgba8(p.SpriteTint("a/b")), ToRgba8(p.SpriteTint("a/c")));
    EXPECT_EQ(ToRgba8(p.SpriteTint("")), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::draw
