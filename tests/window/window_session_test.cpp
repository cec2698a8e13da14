// The game in the window layer and headless: a session driven through SDL's
// dummy video driver is recorded and replayed headless with the same trace, and
// headless screenshots of the KIV top show its screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "app/trace_audio_sink.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/draw/draw_color.h"
#include "engine/draw/draw_palette.h"
#include "engine/draw/png_codec.h"
#include "engine/platform/platform_hook.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/sdl/input_recorder.h"
#include "engine/sdl/sdl_platform.h"
#include "foundation/sound/world_audio.h"

namespace {

namespace fs = std::filesystem;
using engine::draw::PixelBuffer;
using engine::draw::Rgba8;

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The trace without the run line, which names the layer.
std::vector<std::string> TraceLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find("] run: ") == std::string::npos) out.push_back(line);
    }
    return out;
}

int RunPom(const std::string& args) {
    const std::string cmd = std::string("\"") + POM_BINARY + "\" " + args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(WindowSession, RecordedSessionReplaysHeadlessWithTheSameTrace) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const engine::ScopedTempFolder folder("pom_window_record");  // removed when the test ends
    const fs::path& dir = folder.path();
    const fs::path script = dir / "session.txt";
    std::string trace;
    struct SinkReset {
        ~SinkReset() { engine::Trace::SetSink(nullptr); }
    } sinkReset;  // also on an early return: the sink captures `trace`

    {
        engine::Trace::SetSink([&trace](std::string_view line) {
            trace += line;
            trace += '\n';
        });
        engine::SaveStorage::Shared().SetFolder((dir / "window.data").string());
        engine::PlatformConfig config;  // the headless default size
        engine::sdl::SdlPlatform platform(config);
        std::string why;
        ASSERT_TRUE(platform.Open("Pom", &why)) << why;
        platform.SetLocalClock([] { return std::int64_t{0}; });
        engine::sdl::InputRecorder recorder;
        recorder.SetScreenSize(platform.screenWidth(), platform.screenHeight());
        platform.SetRecorder(&recorder);

        TraceAudioSink audio;  // outlives the world, whose teardown ends voices through it
        engine::World world(1);
        engine::InstallPlatform(world, platform);
        struct Screen final : engine::IScreenSizeSource {
            const engine::IPlatform* p;
            int screenWidth() const override { return p->screenWidth(); }
            int screenHeight() const override { return p->screenHeight(); }
        } screen;
        screen.p = &platform;
        engine::ScreenSize::SetSource(&screen);
        WorldAudio::Of(world).SetSink(&audio);
        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        PlatformUiEvents uiEvents(world, platform);
        {
            engine::SceneManager scenes(world);
            ASSERT_TRUE(BootGame(world, scenes));
            // Injected events by frame; the window is 1920x1080 and (960, 829) is on the start button.
            for (long frame = 1; frame <= 2000 && !platform.quitRequested(); ++frame) {
                if (frame == 300) Push(Mouse(SDL_MOUSEBUTTONDOWN, 960, 829));
                if (frame == 303) Push(Mouse(SDL_MOUSEMOTION, 962, 830));
                if (frame == 306) Push(Mouse(SDL_MOUSEBUTTONUP, 962, 830));
                if (frame == 330) {
                    SDL_Event key{};
                    key.type = SDL_KEYDOWN;
                    key.key.keysym.sym = SDLK_ESCAPE;
                    Push(key);
                }
                if (frame == 420) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    Push(quit);
                }
                world.Tick();
            }
            world.Quit();
        }
        engine::ScreenSize::SetSource(nullptr);
        engine::Platform::SetCurrent(nullptr);
        ASSERT_TRUE(recorder.Save(script.string()));
        ASSERT_EQ(recorder.entries().size(), 5u) << recorder.ScriptText();
    }
    engine::Trace::SetSink(nullptr);  // after the world: its teardown writes to the trace too

    const fs::path replayTrace = dir / "replay.trace";
    ASSERT_EQ(RunPom("--headless --frames 2000 --seed 1 --script " + script.string() + " --data-dir " +
                     (dir / "replay.data").string() + " --trace " + replayTrace.string()),
              0);
    const std::vector<std::string> expected = TraceLines(trace);
    const std::vector<std::string> replayed = TraceLines(ReadFile(replayTrace));
    ASSERT_GT(expected.size(), 20u);
    EXPECT_NE(trace.find("[00306] sound:"), std::string::npos) << trace;  // the start button was pressed
    ASSERT_EQ(replayed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(replayed[i], expected[i]) << "line " << i;
}

// Share of pixels whose channels are all within `tolerance` of the reference.
double Matching(const PixelBuffer& a, const PixelBuffer& b, int tolerance) {
    if (a.width() != b.width() || a.height() != b.height()) return 0.0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const Rgba8 p = a.pixels()[i], q = b.pixels()[i];
        same += std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
                std::abs(p.b - q.b) <= tolerance && std::abs(p.a - q.a) <= tolerance;
    }
    return static_cast<double>(same) / static_cast<double>(a.pixels().size());
}

TEST(WindowSession, HeadlessScreenshotsShowTheKivTop) {
    const engine::ScopedTempFolder folder("pom_window_shots");  // removed when the test ends
    const fs::path& dir = folder.path();
    const fs::path full = dir / "kiv_top.png", small = dir / "kiv_top_small.png", logo = dir / "logo.png";
    ASSERT_EQ(RunPom("--headless --frames 420 --data-dir " + (dir / "a.data").string() +
                     " --screenshot-at 60 --screenshot-out " + logo.string() + " --screenshot-at 420 --screenshot-out " +
                     full.string()),
              0);
    ASSERT_EQ(RunPom("--headless --frames 420 --size 320x180 --data-dir " + (dir / "b.data").string() +
                     " --screenshot-at 420 --screenshot-out " + small.string()),
              0);

    PixelBuffer top, shot, logoShot;
    std::string error;
    ASSERT_TRUE(engine::draw::ReadPng(full.string(), top, &error)) << error;
    ASSERT_TRUE(engine::draw::ReadPng(logo.string(), logoShot, &error)) << error;
    ASSERT_EQ(top.width(), 1920);
    ASSERT_EQ(top.height(), 1080);
    // On first launch the top shows the agreement page: its background fills the
    // screen, the message sits above the middle and the start button below, each
    // standing out from the background.
    EXPECT_NE(top.At(40, 40), engine::draw::Rgba8{}) << "the background covers the corners";
    EXPECT_NE(top.At(1880, 1040), engine::draw::Rgba8{});
    EXPECT_NE(top.At(960, 740), top.At(40, 40));
    EXPECT_NE(top.At(960, 250), top.At(40, 40));
    // The logo screen differs from the top.
    EXPECT_LT(Matching(top, logoShot, 0), 0.5);

    // A small golden of the same screen, compared with a tolerance.
    ASSERT_TRUE(engine::draw::ReadPng(small.string(), shot, &error)) << error;
    const fs::path golden = fs::path(POM_SOURCE_DIR) / "tests/golden/kiv_top_320x180.png";
    if (std::getenv("POM_REGENERATE_GOLDEN") != nullptr || std::getenv("POM_UPDATE_GOLDEN") != nullptr)
        fs::copy_file(small, golden, fs::copy_options::overwrite_existing);
    PixelBuffer expected;
    ASSERT_TRUE(engine::draw::ReadPng(golden.string(), expected, &error)) << error;
    EXPECT_GE(Matching(shot, expected, 8), 0.995)
        << "compare " << small << " with " << golden << " (POM_REGENERATE_GOLDEN=1 accepts the new picture)";
}

}  // namespace
