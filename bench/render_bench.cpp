// The cost of drawing stage 1 mid-run at 1280x720 with SDL's software renderer:
// the game is booted headless as the app does and played by the golden road
// script to frame 2000; the draw lists of the next 60 frames are then drawn in
// turn with the game's sprite art (textures and shaped runs cached, as in a
// running game). The median CPU time per frame is the figure (goal: at most
// 4 ms); the list building is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "app/trace_audio_sink.h"
#include "engine/art/vector_art.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/world.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/sound/world_audio.h"

namespace {

using namespace engine;
using namespace engine::draw;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr long kMidRun = 2000;
constexpr int kFrames = 60;

// The booted game at stage 1 mid-run, kept for the whole benchmark run.
struct MidRun {
    ScopedTempFolder data{"pom-render-bench"};
    TraceAudioSink audio;  // outlives the world, whose teardown still ends voices through it
    World world{1};
    PlatformConfig config;
    HeadlessPlatform platform{config};
    std::unique_ptr<engine::PlatformScreenSize> screen;
    std::unique_ptr<PlatformUiEvents> ui;
    std::unique_ptr<SceneManager> scenes;
    std::vector<DrawList> lists;
    std::string error;

    MidRun() {
        Resources::SetAssetRoot(std::string(POM_SOURCE_DIR) + "/assets");
        SaveStorage::Shared().SetFolder(data.path().string());
        auto script = std::make_unique<ScriptedInputSource>();
        if (!script->LoadFile(std::string(POM_SOURCE_DIR) + "/tests/golden/road_stage1.script")) {
            error = "cannot read the road script";
            return;
        }
        platform.SetInputSource(std::move(script));
        InstallPlatform(world, platform);
        screen = std::make_unique<engine::PlatformScreenSize>(platform);
        ScreenSize::SetSource(screen.get());
        WorldAudio::Of(world).SetSink(&audio);
        RegisterGameComponents(ComponentRegistry::Main());
        RegisterGameStartupHooks();
        ui = std::make_unique<PlatformUiEvents>(world, platform);
        scenes = std::make_unique<SceneManager>(world);
        if (!BootGame(world, *scenes)) {
            error = "the game does not boot";
            return;
        }
        for (long f = 0; f < kMidRun; ++f) world.Tick();
        FrameBuilder frames;
        for (int i = 0; i < kFrames; ++i) {
            world.Tick();
            lists.push_back(frames.Build(world, kWidth, kHeight));
        }
    }
};

MidRun& Game() {
    static MidRun game;
    return game;
}

void BM_RenderStage1MidRun(benchmark::State& state) {
    MidRun& game = Game();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    SdlRenderer renderer;
    art::VectorArt art;
    renderer.SetSpriteArt(&art);
    PixelBuffer out;
    std::string error;
    if (!renderer.Render(game.lists[0], out, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Every picture rasterised and uploaded at the sizes these frames ask for, as in a running game.
    for (const DrawList& list : game.lists) renderer.Render(list, out);
    std::size_t i = 0;
    for (auto _ : state) {
        renderer.Render(game.lists[i], out);
        benchmark::DoNotOptimize(out.bytes());
        i = (i + 1) % game.lists.size();
    }
    state.counters["commands"] = static_cast<double>(game.lists[0].commands.size());
    state.counters["sprites"] = static_cast<double>(renderer.cachedSprites());
    state.SetLabel(renderer.backendName());
}
BENCHMARK(BM_RenderStage1MidRun)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BuildStage1MidRun(benchmark::State& state) {
    MidRun& game = Game();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    FrameBuilder frames;
    for (auto _ : state) {
        DrawList list = frames.Build(game.world, kWidth, kHeight);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_BuildStage1MidRun)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
