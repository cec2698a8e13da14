/*
 * Covers frame pacing, start-up profiles, the resolution cap, letterboxing, screen rotation,
 * shader warm-up and the reduced render buffer. A headless platform stands in for the device, with
 * screen size, orientation and graphics API chosen per case. The settings under test are static
 * and outlive a test, so the fixture resets them before and after each one and detaches the
 * platform at the end.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "foundation/graphics/graphics_settings.h"
#include "foundation/graphics/letter_box.h"
#include "foundation/graphics/pl_screen_setting.h"
#include "foundation/graphics/rendering_setting.h"
#include "foundation/graphics/shader_variants.h"
#include "tests/support/game_assets.h"

namespace {

using engine::GraphicsDeviceType;
using engine::ScreenOrientation;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        engine::Platform::SetCurrent(nullptr);
        Reset();
    }
    static void Reset() {
        GraphicsSettings::Reset();
        LetterBox::Reset();
        PLScreenSetting::Reset();
    }
    engine::HeadlessPlatform& MakePlatform(int w, int h, ScreenOrientation o = ScreenOrientation::LandscapeLeft,
                                           GraphicsDeviceType api = GraphicsDeviceType::Other) {
        engine::PlatformConfig c;
        c.screenWidth = w;
        c.screenHeight = h;
        c.orientation = o;
        // Screen and device start in the same orientation, so no turn is pending.
        c.deviceOrientation = o;
        c.graphicsDeviceType = api;
        // The fixture owns the platform and a new call frees the previous one, so a reference
        // returned earlier must not be used afterwards.
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        engine::Platform::SetCurrent(_platform.get());
        return *_platform;
    }
    std::unique_ptr<engine::HeadlessPlatform> _platform;
};

TEST_F(GraphicsTest, FrameCountSetsVSyncFrameRateAndPhysicsStep) {
    struct Case {
        int count, vsync, fps;
    } cases[] = {{-3, 1, 60}, {0, 1, 60}, {1, 1, 60}, {2, 2, 30}, {3, 3, 20}, {4, 4, 15}};
    engine::World world;
    for (const Case& c : cases) {
        GraphicsSettings::SetFrameCount(c.count);
        EXPECT_EQ(GraphicsSettings::FrameCount(), c.count);
        EXPECT_EQ(world.clock().vSyncCount(), c.vsync) << c.count;
        EXPECT_EQ(world.clock().targetFrameRate(), c.fps) << c.count;
        // The physics step is one frame long: a count of 3 gives 20 fps and a step of 0.05 s.
        EXPECT_FLOAT_EQ(world.clock().fixedDeltaTime(), 1.0f / static_cast<float>(c.fps)) << c.count;
    }
    // The stored count is re-applied, e.g. to a world made later.
    GraphicsSettings::SetFrameCount(2);
    engine::World later;
    // The new world is now the current one but starts at its own 60 fps; the stored count of 2
    // reaches it only through the call below.
    EXPECT_EQ(later.clock().targetFrameRate(), 60);
    GraphicsSettings::SetFrameCount();
    EXPECT_EQ(later.clock().targetFrameRate(), 30);
}

TEST_F(GraphicsTest, DefaultSettingsByGraphicsApi) {
    struct Case {
        GraphicsDeviceType api;
        int fps;
        bool post, shadows;
    } cases[] = {{GraphicsDeviceType::OpenGLES3, 30, false, false},
                 {GraphicsDeviceType::OpenGLES2, 30, false, false},
                 {GraphicsDeviceType::Vulkan, 60, false, true},
                 {GraphicsDeviceType::Other, 60, true, true}};
    for (const Case& c : cases) {
        // The default profile publishes the options as they stand. Without this reset the last
        // case would inherit post effects switched off by the Vulkan case before it.
        Reset();
        engine::World world;
        MakePlatform(1920, 1080, ScreenOrientation::LandscapeLeft, c.api);
        GraphicsSettings::SetupDefaultSettings();
        EXPECT_EQ(world.clock().targetFrameRate(), c.fps);
        EXPECT_EQ(GraphicsSettings::IsPostEffectOn(), c.post);
        EXPECT_EQ(GraphicsSettings::IsRealtimeShadowOn(), c.shadows);
        // None of the profiles changes HDR, so it keeps its launch value.
        EXPECT_TRUE(GraphicsSettings::IsHDROn());
        EXPECT_EQ(GraphicsSettings::RenderingResolution3D(), GraphicsSettings::RenderingResolution::High);
        const auto& s = GraphicsSettings::renderingSettings();
        EXPECT_EQ(s.postEffects(), c.post);
        EXPECT_EQ(s.shadows(), c.shadows);
        EXPECT_EQ(s.shadowResolution(), engine::ShadowResolution::Low);
        EXPECT_EQ(_platform->resolutionRequestCount(), 0) << "1080 is not above the cap";
    }
}

TEST_F(GraphicsTest, ResolutionIsCappedAt1080) {
    engine::World world;
    auto& p = MakePlatform(2960, 1440);
    GraphicsSettings::SetupDefaultSettings();
    // The height is over the cap, so both sides shrink by 1080 / 1440 = 0.75, and 2960 becomes
    // 2220, which keeps the aspect ratio.
    EXPECT_EQ(p.lastResolutionRequest(), (engine::ResolutionRequest{2220, 1080, true, 60}));
    EXPECT_FALSE(LetterBox::ShowLetterBox()) << "37:18 is wider than 16:9";
}

TEST_F(GraphicsTest, LetterBoxViewport) {
    struct Case {
        int w, h;
        ScreenOrientation o;
        bool show;
        engine::Rect viewport;
    } cases[] = {
        {2048, 1536, ScreenOrientation::LandscapeLeft, true, {0.0f, 0.125f, 1.0f, 0.75f}},
        {2048, 1536, ScreenOrientation::LandscapeRight, true, {0.0f, 0.125f, 1.0f, 0.75f}},
        {1920, 1080, ScreenOrientation::LandscapeLeft, false, {0.0f, 0.0f, 1.0f, 1.0f}},
        {2960, 1440, ScreenOrientation::LandscapeLeft, false, {0.0f, 0.0f, 1.0f, 1.0f}},
        {1536, 2048, ScreenOrientation::Portrait, false, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    // A 2048x1536 screen is 4:3, narrower than 16:9. A 16:9 picture of full width is 2048 * 9 / 16
    // = 1152 high, which is 0.75 of 1536, and the remaining 0.25 is split into bars of 0.125 above
    // and below. Screens at least as wide as 16:9, and portrait ones, get the full viewport.
    for (const Case& c : cases) {
        MakePlatform(c.w, c.h, c.o);
        EXPECT_EQ(LetterBox::ShowLetterBox(), c.show) << c.w << "x" << c.h;
        engine::Rect r = LetterBox::CalcViewport();
        EXPECT_FLOAT_EQ(r.x, c.viewport.x);
        EXPECT_FLOAT_EQ(r.y, c.viewport.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.width, c.viewport.width);
        EXPECT_FLOAT_EQ(r.height, c.viewport.height) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(LetterBox::CalcScreenAspectRatio(2048, 1536), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(LetterBox::targetAspectRatio(), 16.0f / 9.0f);
}

TEST_F(GraphicsTest, OrientationReadyOnlyOnceTheScreenHasTurned) {
    engine::PlatformConfig c;
    // A turn takes two polled frames here, which gives the test a moment when the request is made
    // but the screen has not followed.
    c.orientationSwitchFrames = 2;
    engine::HeadlessPlatform p(c);
    engine::Platform::SetCurrent(&p);
    EXPECT_TRUE(PLScreenSetting::IsScreenOrientationReady());

    PLScreenSetting::SetPortrait();
    // The requested orientation is reported at once; readiness also depends on the actual screen
    // size.
    EXPECT_TRUE(PLScreenSetting::isPortrait());
    EXPECT_FALSE(PLScreenSetting::IsScreenOrientationReady()) << "still wider than high";
    p.Poll(1);
    EXPECT_FALSE(PLScreenSetting::IsScreenOrientationReady());
    p.Poll(2);
    EXPECT_TRUE(PLScreenSetting::IsScreenOrientationReady());

    PLScreenSetting::SetLandscape();
    EXPECT_FALSE(PLScreenSetting::IsScreenOrientationReady());
    EXPECT_FALSE(p.autoRotate(ScreenOrientation::Portrait));
    EXPECT_TRUE(p.autoRotate(ScreenOrientation::LandscapeRight));
    // Frame numbers carry on from the first turn, so 3 and 4 are the two frames this one needs.
    p.Poll(3);
    p.Poll(4);
    EXPECT_TRUE(PLScreenSetting::IsScreenOrientationReady());
}

TEST_F(GraphicsTest, ShaderVariantsWarmUpTheShippedCollection) {
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    ShaderVariants* v = ShaderVariants::Instance();
    v->Load();
    // A fatal check, because the warm-up below is pointless without a collection.
    ASSERT_NE(v->variant(), nullptr) << "assets/Graphics/ShaderVariants.json";
    EXPECT_GT(v->WarmUp(), 0);

    engine::Resources::SetAssetRoot(POM_SOURCE_DIR "/assets/Test");
    // The cache is emptied along with the change of root so that the next Load cannot be served
    // the collection loaded before.
    engine::Resources::ClearCache();
    v->Load();
    // A failed load drops the earlier collection instead of keeping it, and warming up then counts
    // 0.
    EXPECT_EQ(v->variant(), nullptr);
    EXPECT_EQ(v->WarmUp(), 0);
    // Asset root and cache are shared by the whole process, so they are put back for the tests
    // that follow.
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    engine::Resources::ClearCache();
}

TEST_F(GraphicsTest, ReducedRenderBufferKeepsTheShortSideAt360) {
    using Size = RenderBufferResolution::Size;
    EXPECT_EQ(RenderBufferResolution::CalcReducedResolution(1920, 1080, true, 0.5f), (Size{960, 540}));
    // Half of 540 would be 270, below the floor of 360, so the factor becomes 360 / 540 = 2/3 and
    // the width 960 * 2/3 = 640.
    EXPECT_EQ(RenderBufferResolution::CalcReducedResolution(960, 540, true, 0.5f), (Size{640, 360}));
    // In portrait the width is the short side, so the same floor applies to it.
    EXPECT_EQ(RenderBufferResolution::CalcReducedResolution(540, 960, false, 0.5f), (Size{360, 640}));
    // A local settings object, so switching formats off does not touch the shared one.
    engine::RenderingSettings device;
    EXPECT_EQ(RenderBufferResolution::ChooseFormat(true, device), engine::RenderTextureFormat::RGB111110Float);
    device.SetFormatSupported(engine::RenderTextureFormat::RGB111110Float, false);
    EXPECT_EQ(RenderBufferResolution::ChooseFormat(true, device), engine::RenderTextureFormat::ARGBHalf);
    // The formats switched off add up, but the two values of the first argument fall back
    // separately: true went to ARGBHalf, while false goes from ARGB32 to Default.
    device.SetFormatSupported(engine::RenderTextureFormat::ARGB32, false);
    EXPECT_EQ(RenderBufferResolution::ChooseFormat(false, device), engine::RenderTextureFormat::Default);
}

}  // namespace
