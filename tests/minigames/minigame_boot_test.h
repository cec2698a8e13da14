// Test-only: the real game booted headless, its logo leaving for a minigame's own
// load operation, with scripted touches, the trace and the sounds asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/logo_ui_manager.h"
#include "minigames/frame/mini_game_utility.h"
#include "tests/support/game_assets.h"
#include "tests/support/run_until.h"

namespace minigame_test {

// Boots the game through its startup hooks and BootGame, with the logo's leave action swapped for
// a load function the test supplies. A derived fixture calls Boot from its SetUp, ticks until the
// minigame's first state, then sends touches through _input and checks Traced and Played. World
// and platform are plain members that live as long as the fixture, so TearDown mainly detaches the
// process-wide hooks pointing at them.
class MiniGameBootTest : public ::testing::Test {
protected:
    // Only the screen size differs from the defaults. The platform is a member built in the
    // constructor, so a derived fixture has to pass this in its initializer list; Boot would be
    // too late.
    static engine::PlatformConfig Config(int width, int height) {
        engine::PlatformConfig c;
        c.screenWidth = width;
        c.screenHeight = height;
        return c;
    }
    explicit MiniGameBootTest(engine::PlatformConfig config = {}) : _platform(config) {}

    // Boots the game; the logo leaves through `load`. Call from SetUp, then wait
    // for the minigame's first state.
    void Boot(void (*load)()) {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        engine::SaveStorage::Shared().SetFolder(_data.path().string());
        engine::Preferences::SetFolder(_data.path());
        engine::Trace::SetSink([this](std::string_view line) { _trace.emplace_back(line); });
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // Taken before the move, since the platform owns the source afterwards.
        _input = input.get();
        _platform.SetInputSource(std::move(input));
        engine::InstallPlatform(_world, _platform);
        engine::ScreenSize::SetSource(&_screen);
        WorldAudio::Of(_world).SetSink(&_sink);
        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        // The leave action captures nothing and reaches the load function through this static, so
        // it has to be set before the logo can leave. Each Boot overwrites it.
        _load = load;
        LogoUIManager::SetLeaveAction([](float, engine::Color) { _load(); });
        _scenes = std::make_unique<engine::SceneManager>(_world);
        // A failed boot ends Boot only, so steps the caller places after it still run unless it
        // checks for a fatal failure.
        ASSERT_TRUE(BootGame(_world, *_scenes));
    }
    void TearDown() override {
        // The scene manager refers to _world and goes first. The world itself is destroyed after
        // TearDown, when the trace sink is already off, so lines written then are not recorded.
        _scenes.reset();
        LogoUIManager::SetLeaveAction(nullptr);
        engine::ScreenSize::SetSource(nullptr);
        engine::Trace::SetSink(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        // The touch switch is static, so a minigame that ended with touches off would otherwise
        // block them in the next test.
        MiniGameUtility::SetEnableTouchInGame(true);
    }

    template <class T>
    T* Find() {
        // Returns the first match, or null when there is none, so callers can use it as a wait
        // condition.
        for (T* o : _world.FindObjectsOfType<T>()) return o;
        return nullptr;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) _world.Tick();
    }
    // Trace lines holding `text`.
    int Traced(const std::string& text) const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once however often it holds the text.
        for (const std::string& l : _trace) n += l.find(text) != std::string::npos;
        return n;
    }
    // Sounds of this id started (or silent).
    int Played(const std::string& id) const {
        int n = 0;
        for (const engine::AudioEvent& e : _sink.events())
            n += e.id == id && (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent);
        return n;
    }

    engine::ScopedTempFolder _data{"pom_minigame"};
    std::vector<std::string> _trace;
    // Declared before the world and therefore destroyed after it, as the world's audio keeps
    // sending to it.
    engine::RecordingAudioSink _sink;
    engine::World _world{1};
    engine::HeadlessPlatform _platform;
    // Reads its size from _platform, so it must stay declared after it.
    engine::PlatformScreenSize _screen{_platform};
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::SceneManager> _scenes;

private:
    static inline void (*_load)() = nullptr;
};

}  // namespace minigame_test
