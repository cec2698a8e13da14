// Test support: a headless stage run. AssetCopy makes this process's copy of the
// shipped assets with a test's own scenes written over it; HeadlessStage owns the
// platform, the preference folder, the world and the scene manager over that copy
// and boots a stage scene into its Game state. Fixtures register the components
// they need before Open.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_until.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "stage/manager/stage_manager.h"

namespace stage_test {

// A file of the copy: its path below the asset root and its text.
using AssetFile = std::pair<std::string, std::string>;

// The text of a file below the repository's assets/ folder.
inline std::string ShippedAsset(const std::string& relPath) {
    std::ifstream in(std::filesystem::path(POM_SOURCE_DIR) / "assets" / relPath);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The asset root of the copy named `name`, made once per process (other test runs
// may share the temporary folder) and removed when the process ends.
inline std::string AssetCopy(const std::string& name, const std::vector<AssetFile>& files) {
    namespace fs = std::filesystem;
    struct Copy {
        std::string path;
        ~Copy() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static std::map<std::string, std::unique_ptr<Copy>> copies;
    std::unique_ptr<Copy>& copy = copies[name];
    if (!copy) {
        const fs::path dir = fs::path(::testing::TempDir()) / ("pom_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(fs::path(POM_SOURCE_DIR) / "assets", dir, fs::copy_options::recursive);
        for (const AssetFile& f : files) {
            fs::create_directories((dir / f.first).parent_path());
            std::ofstream(dir / f.first) << f.second;
        }
        copy = std::make_unique<Copy>();
        copy->path = dir.string();
    }
    return copy->path;
}

class HeadlessStage {
public:
    explicit HeadlessStage(const char* prefsName) : _prefs(prefsName) {}
    ~HeadlessStage() { Close(); }

    // Platform (fed by a programmatic input source), preferences, world and scenes
    // over `assetRoot`; the active scene is an empty KIV top for the stage to replace.
    void Open(const std::string& assetRoot, bool installPlatform = false) {
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(assetRoot);
        engine::Resources::ClearCache();
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        _input = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        _world = std::make_unique<engine::World>();
        if (installPlatform) engine::InstallPlatform(*_world, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("KIV_TopUIManager"));
        _open = true;
    }

    void Close() {
        if (!_open) return;
        _open = false;
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        _scenes.reset();
        _world.reset();
        SceneLoader::Reset();
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
    }

    // Ticks until pred holds; false after maxFrames.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return test_support::RunUntil(*_world, pred, maxFrames);
    }

    // Loads the stage scene with its boot information and runs it into the Game
    // state with its scene change finished.
    bool BootToGame(std::unique_ptr<StageBootInfo> boot, GameScenes scene = GameScenes::StageMap01_00,
                    int maxFrames = 600) {
        StageManager::LoadScene(std::move(boot), scene);
        return RunUntil(
            [this] {
                StageManager* m = _world->FindObjectOfType<StageManager>();
                return m != nullptr && m->hasOwnerState() && m->ownerState() == StageManager::OwnerState::Game &&
                       !SceneLoader::IsTransitionRunning();
            },
            maxFrames);
    }

    engine::World* world() const { return _world.get(); }
    engine::HeadlessPlatform* platform() const { return _platform.get(); }
    engine::ProgrammaticInputSource* input() const { return _input; }
    const std::filesystem::path& prefsPath() const { return _prefs.path(); }

private:
    engine::ScopedTempFolder _prefs;
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::string _previousRoot;
    bool _open = false;
};

}  // namespace stage_test
