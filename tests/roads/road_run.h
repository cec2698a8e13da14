// The real game booted headless (as `pom --headless --seed 1` does) on a fresh
// save folder, its input played from a golden road script; the save folder
// starts as a copy of a fixture folder when one is given. Tick the world to play.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "app/trace_audio_sink.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/sound/world_audio.h"

class RoadRun {
public:
    // `script` and `seedFolder` are relative to the source tree.
    explicit RoadRun(const std::string& script, const std::string& seedFolder = {}) {
        const std::string source = POM_SOURCE_DIR;
        engine::Resources::SetAssetRoot(source + "/assets");
        if (!seedFolder.empty()) {
            std::error_code ec;
            std::filesystem::copy(source + "/" + seedFolder, _data.path(), std::filesystem::copy_options::recursive,
                                  ec);
            if (ec) {
                _error = "cannot copy " + seedFolder + ": " + ec.message();
                return;
            }
        }
        engine::SaveStorage::Shared().SetFolder(_data.path().string());
        auto input = std::make_unique<engine::ScriptedInputSource>();
        if (!input->LoadFile(source + "/" + script)) {
            _error = input->errorText();
            return;
        }
        _platform.SetInputSource(std::move(input));
        engine::InstallPlatform(_world, _platform);
        engine::ScreenSize::SetSource(&_screen);
        WorldAudio::Of(_world).SetSink(&_audio);
        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        _uiEvents = std::make_unique<PlatformUiEvents>(_world, _platform);
        _scenes = std::make_unique<engine::SceneManager>(_world);
        if (!BootGame(_world, *_scenes)) _error = "the game did not boot";
    }
    ~RoadRun() {
        if (_scenes) {
            _world.Quit();
            _scenes.reset();
        }
        engine::ScreenSize::SetSource(nullptr);
        engine::Platform::SetCurrent(nullptr);
    }
    RoadRun(const RoadRun&) = delete;
    RoadRun& operator=(const RoadRun&) = delete;

    // Empty once the game has booted with the script.
    const std::string& error() const { return _error; }
    engine::World& world() { return _world; }

private:
    engine::ScopedTempFolder _data{"pom-roads"};
    TraceAudioSink _audio;  // outlives the world
    engine::World _world{1};
    engine::PlatformConfig _config;
    engine::HeadlessPlatform _platform{_config};
    engine::PlatformScreenSize _screen{_platform};
    std::unique_ptr<PlatformUiEvents> _uiEvents;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::string _error;
};
