// The game's own managers over the shipped assets and the real data root, a
// fresh save folder and a headless platform fed touch by touch; the trace and
// the sounds played are kept. Shared by the episode select's, the stage map's and the toy screen's
// tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "data/backend/local_save_system.h"
#include "data/root/larder_data_base.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/ui/rect_transform.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/ui_camera.h"
#include "foundation/startup/ui_manager.h"
#include "menus/map/map_ui_manager.h"
#include "menus/map/map_ui_presenter.h"
#include "menus/map_select/map_select_ui_manager.h"
#include "menus/scenario/scenario_manager.h"
#include "tests/support/game_assets.h"
#include "tests/support/run_until.h"

namespace map_test {

// Runs the game's menu code in a real world driven by scripted touches. SetUp points the
// process-wide services (assets, saves, preferences, trace, current platform) at objects this test
// owns, then builds the world and runs the startup hooks; TearDown takes it apart and puts the
// defaults back. A test taps an object with Tap, which turns its canvas rect into a screen point
// for the input source, and waits with Settle or RunUntil. Results are read back from the trace,
// the audio sink, the loaded scenes and the save files. Static menu state is cleared at both ends,
// so tests in one process do not inherit it.
class MapScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        LarderDataBase::Install();
        // Saves and preferences both go to the temporary folder, so a test starts with none and
        // never writes to the default folders; TearDown switches back to those.
        engine::SaveStorage::Shared().SetFolder(_save.path());
        engine::Preferences::SetFolder(_save.path());
        engine::PlatformConfig config;
        config.deviceIdFolder = _save.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // The raw pointer is taken before the move, because the platform owns the source from then
        // on. It must not be used after the platform is gone.
        _input = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        // These values are static and outlive a world, so an earlier test in the same process
        // could have left a boot episode or a previous stage behind.
        SceneLoader::Reset();
        ScenarioManager::ResetScenarioSymbol();
        MapUIManager::ResetBootEpisodeId();
        MapSelectUIManager::ResetPreEpisode();
        MapUIPresenter::ResetPreStage();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::Trace::SetSink([this](std::string_view line) { _trace.emplace_back(line); });
        _world = std::make_unique<engine::World>();
        // Set before the startup hooks run, so the recording starts with the first sound of the
        // test.
        WorldAudio::Of(*_world).SetSink(&sink);
        engine::InstallPlatform(*_world, *_platform);
        _uiEvents = std::make_unique<PlatformUiEvents>(*_world, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        // The startup hooks below run in a world that already has an active scene. It is created
        // under this name directly, without loading the logo scene's content.
        _world->SetActiveScene(_world->CreateScene("LOGO"));
        SoundResourceManager::OnGameStart();
        UICamera::OnGameStart();
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
    }
    void TearDown() override {
        // The scene manager was built on a reference to the world, so it goes first. The trace
        // sink is still set while the world is destroyed, so lines written then still reach
        // _trace.
        _scenes.reset();
        _world.reset();
        _uiEvents.reset();
        engine::Trace::SetSink(nullptr);
        SceneLoader::Reset();
        UIManager::Reset();
        ScenarioManager::ResetScenarioSymbol();
        MapUIManager::ResetBootEpisodeId();
        MapSelectUIManager::ResetPreEpisode();
        MapUIPresenter::ResetPreStage();
        // SetUp installs no factory; this clears one that a test may have set for itself.
        LocalSaveSystem::SetDataRootFactory(nullptr);
        // The current platform is a raw pointer to _platform, which is destroyed with the fixture
        // right after TearDown.
        engine::Platform::SetCurrent(nullptr);
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 1200) {
        return test_support::RunUntil(*_world, pred, maxFrames);
    }
    // Runs until the scene change has faded in and no page animates.
    bool Settle() {
        // One frame goes by first: a change asked for just before may not have raised the
        // transition or block flag yet, and the wait would then end at once.
        _world->Tick();
        return RunUntil([] { return !SceneLoader::IsTransitionRunning() && !InputBlockCanvas::Instance()->IsBlock(); });
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) _world->Tick();
    }

    // The centre of an object's rect on the screen, from its place in its root
    // canvas (which fills the screen); (-1, -1) when it is not shown.
    engine::Vector2 ScreenCentre(const engine::GameObject& object) const {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        if (rect == nullptr || !object.activeInHierarchy()) return {-1.0f, -1.0f};
        // Starts as the object's own rect and is replaced by each ancestor that has one, so the
        // topmost wins even when plain transforms lie in between.
        const engine::ui::RectTransform* root = rect;
        for (engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
            if (const auto* r = t->gameObject().GetComponent<engine::ui::RectTransform>()) root = r;
        }
        const auto c = rect->GetWorldCorners();
        const auto rc = root->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so half their sum is the centre.
        const engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
        // The centre as a fraction of the root rect, scaled to pixels below. With a root from x =
        // 0 to 200 and a centre at 50, u is 0.25, which is pixel 250 on a screen 1000 wide. The
        // root's size is the divisor, so it must not be zero.
        const float u = (mid.x - rc[0].x) / (rc[2].x - rc[0].x);
        const float v = (mid.y - rc[0].y) / (rc[2].y - rc[0].y);
        return {u * static_cast<float>(_platform->screenWidth()), v * static_cast<float>(_platform->screenHeight())};
    }
    // A finger down on the object this frame and up two frames later.
    void Tap(const engine::GameObject& object) {
        const engine::Vector2 p = ScreenCentre(object);
        // A hidden object gives -1, so checking x is enough. The assertion leaves Tap only; the
        // calling test goes on, marked as failed.
        ASSERT_GE(p.x, 0.0f) << object.name() << " is not drawn";
        TapAt(p);
    }
    void TapAt(engine::Vector2 p) {
        // The finger stays down for two frames so that the press is seen before the release, and
        // two more frames let the release be handled before returning. Taps in a row therefore
        // never overlap.
        _input->Press(0, p);
        Ticks(2);
        _input->Release(0, p);
        Ticks(2);
    }

    int TraceCount(std::string_view text) const {
        // Counts lines, not occurrences: a line that holds the text twice adds one, and an empty
        // text matches every line.
        return static_cast<int>(std::count_if(_trace.begin(), _trace.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // The sound ids started since `from` (an index into the sink's events), in order.
    std::vector<std::string> SoundsPlayed(std::size_t from = 0) const {
        // Take sink.events().size() before an action and pass it as `from` to see just that
        // action's sounds. A value at or past the end gives an empty list.
        std::vector<std::string> ids;
        const auto& events = sink.events();
        for (std::size_t i = from; i < events.size(); ++i) {
            if (events[i].op == engine::AudioOp::Play || events[i].op == engine::AudioOp::Silent) {
                ids.push_back(events[i].id);
            }
        }
        return ids;
    }
    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> names;
        for (engine::Scene* s : _world->scenes()) {
            // The persistent scene is left out, so the list holds just the scenes that were
            // created or loaded as content.
            if (s != _world->persistentScene()) names.push_back(s->name());
        }
        return names;
    }
    bool Loaded(const std::string& scene) const {
        const std::vector<std::string> names = LoadedScenes();
        return std::find(names.begin(), names.end(), scene) != names.end();
    }
    std::string SaveFile(const std::string& name) const {
        // A file that does not exist reads as an empty string, the same as an empty file, so a
        // test cannot tell the two apart by this.
        std::ifstream in(_save.path() / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Declared first and so destroyed last, after the members that might still write to the
    // folder.
    engine::ScopedTempFolder _save{"pom-map"};
    engine::ScopedLogCapture logs;
    engine::RecordingAudioSink sink;  // outlives the world
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::unique_ptr<PlatformUiEvents> _uiEvents;
    std::vector<std::string> _trace;
};

}  // namespace map_test
