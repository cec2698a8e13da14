// The toy prompts of the portrait minigames on the real game's portrait screen:
// laid out for it by the app's event system, on screen at their size, and drawn
// with their own art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/platform_ui_input.h"
#include "engine/art/vector_art.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/screenshot.h"
#include "engine/draw/sdl_renderer.h"
#include "minigames/ahoge/mini_game_ahoge.h"
#include "minigames/kematome/mini_game_kematome_manager.h"
#include "minigames/rocket/mini_game_rocket_manager.h"
#include "tests/minigames/minigame_boot_test.h"

namespace {

using engine::draw::DrawCommand;
using engine::draw::DrawList;
using engine::draw::DrawOp;
using engine::draw::PixelBuffer;
using engine::draw::Rgba8;

constexpr float kReferenceWidth = 750.0f;  // the portrait canvases' reference width

// What one prompt should look like: source is matched with the draw command's source, sprite is
// the art that command must name, and size is the side of a square.
struct Prompt {
    const char* source;
    const char* sprite;
    float size;  // on the reference canvas
};

// One scene and the moment at which its prompts are checked. The ready text must match what the
// scene traces, or SetUp runs out of ticks and fails.
struct Case {
    const char* name;
    void (*load)();
    const char* ready;  // the trace line of the state that shows the prompts
    bool touched;       // a finger is put down first
    std::vector<Prompt> prompts;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Prompt kPut{"ButtonPut", "MiniGame/Toy/put", 200.0f};
const Prompt kPause{"PauseButton", "MiniGame/Toy/pause", 96.0f};

class ToyPromptLookTest : public minigame_test::MiniGameBootTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        Boot(GetParam().load);
        // Made before the scene is run on, so the app's event system is present while the ready
        // state is awaited.
        _ui = std::make_unique<PlatformUiEvents>(_world, _platform);
        // A fatal failure here keeps the test body from running, so the body can rely on the ready
        // state having been traced.
        ASSERT_TRUE(test_support::RunUntil(_world, [this] { return Traced(GetParam().ready) > 0; }, 900));
        Tick(5);
    }

    std::unique_ptr<PlatformUiEvents> _ui;
};

// Returns the first image command from that source, or null. The pointer refers into the list, so
// the list must outlive it.
const DrawCommand* ImageOf(const DrawList& list, const std::string& source) {
    for (const DrawCommand& c : list.commands)
        if (c.op == DrawOp::Image && c.source == source) return &c;
    return nullptr;
}

// Allows 24 steps per colour channel and ignores alpha: 200 against 224 matches, 200 against 225
// does not.
bool Near(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24; }

TEST_P(ToyPromptLookTest, EachPromptIsLaidOutForThePortraitScreenAndDrawsItsOwnArt) {
    const Case& c = GetParam();
    if (c.touched) {
        // The finger is not lifted afterwards, so the touch is still held when the frame is built.
        _input->Press(0, {540.0f, 1000.0f});
        Tick(3);
    }
    const int w = _platform.screenWidth(), h = _platform.screenHeight();
    // The press position above is written for this screen size, so another size stops the test
    // here.
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 1920);
    // The command list gives the rects and the rendered frame gives the pixels. The world is not
    // ticked between the two, so they can be compared.
    const DrawList list = engine::draw::FrameBuilder().Build(_world, w, h);
    engine::art::VectorArt art;
    engine::draw::SdlRenderer renderer;
    // The renderer and the lookup below share one art source, so the expected pixels come from the
    // same pictures.
    renderer.SetSpriteArt(&art);
    PixelBuffer frame;
    std::string error;
    ASSERT_TRUE(engine::draw::RenderWorld(_world, w, h, frame, &error, &renderer)) << error;
    for (const Prompt& p : c.prompts) {
        SCOPED_TRACE(p.source);
        const DrawCommand* drawn = ImageOf(list, p.source);
        ASSERT_NE(drawn, nullptr) << list.ToText();
        EXPECT_EQ(drawn->sprite, p.sprite);
        // On a 1080 wide screen a 200 unit prompt comes out at 200 * 1080 / 750 = 288 pixels, and
        // a 96 unit one at 138.24.
        const float side = p.size * static_cast<float>(w) / kReferenceWidth;
        EXPECT_NEAR(drawn->rect.width, side, 1.0f) << "laid out for the portrait screen";
        EXPECT_NEAR(drawn->rect.height, side, 1.0f);
        // This has to be fatal: the pixel loop guards only the right and bottom edges, and a
        // negative corner would read before the start of the frame.
        ASSERT_TRUE(drawn->rect.xMin() >= 0.0f && drawn->rect.xMax() <= static_cast<float>(w) &&
                    drawn->rect.yMin() >= 0.0f && drawn->rect.yMax() <= static_cast<float>(h))
            << "off screen: " << list.ToText();
        // The frame under the rect shows the picture's opaque pixels.
        const int x0 = static_cast<int>(std::lround(drawn->rect.xMin()));
        const int y0 = static_cast<int>(std::lround(drawn->rect.yMin()));
        const int pw = static_cast<int>(std::lround(drawn->rect.width));
        const int ph = static_cast<int>(std::lround(drawn->rect.height));
        // Asked for at the rounded drawn size, so that picture and frame compare pixel for pixel.
        const PixelBuffer* picture = art.Find(p.sprite, pw, ph);
        ASSERT_NE(picture, nullptr);
        int opaque = 0, shown = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const Rgba8 a = picture->At(x, y);
                // Partly transparent pixels are left out, since their colour in the frame depends
                // on what lies behind them.
                if (a.a != 255 || x0 + x >= w || y0 + y >= h) continue;
                ++opaque;
                shown += Near(frame.At(x0 + x, y0 + y), a);
            }
        }
        // Without this an almost empty picture would pass the next check with nothing to compare.
        // At 288 by 288 more than 8294 opaque pixels are needed.
        ASSERT_GT(opaque, pw * ph / 10) << "the picture is mostly see-through";
        // A tenth of the pixels may differ: with 50000 opaque ones, 45000 must match.
        EXPECT_GE(shown, opaque * 9 / 10) << "the prompt does not draw its art";
    }
}

// The first three cases expect the put and pause prompts with no touch. The last loads the
// Kematome scene again with a finger down and expects the turn prompt and its guide. The lambda
// makes the case name the test's suffix, so names must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    PortraitMinigames, ToyPromptLookTest,
    ::testing::Values(Case{"Rocket", &MiniGameRocketManager::LoadScene, "rocket: wait for a put", false, {kPut, kPause}},
                      Case{"Ahoge", &MiniGameAhogeSceneManager::LoadScene, "ahoge: wait for a pinch", false, {kPut, kPause}},
                      Case{"Kematome", &MiniGameKematomeManager::LoadScene, "kematome: drag", false, {kPut, kPause}},
                      Case{"KematomeTouched",
                           &MiniGameKematomeManager::LoadScene,
                           "kematome: drag",
                           true,
                           {{"ButtonRound", "MiniGame/Toy/round", 220.0f},
                            {"ButtonRoundGuide", "MiniGame/Toy/guide", 160.0f}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
