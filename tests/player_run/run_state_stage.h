// Test-only: the real player booted in the test stage scene (a floor with a wall)
// with touches queued on the platform, and actions that record what the run
// states start on top of the real ones.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/startup_components.h"
#include "player/aim/player_actions.h"
#include "player/collision/player_collision.h"
#include "player/player.h"
#include "player/presentation/pom_dash_controller.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"

namespace player_run_test {

// Adds counters to the actions a run state calls and still forwards each of the three overrides to
// PlayerActions, so Pom really jumps or shoots. The counters differ in meaning: jumps counts
// successes, while shots and lines count requests.
class RecordingActions final : public PlayerActions {
public:
    using PlayerActions::PlayerActions;
    bool TryJump() override {
        // The base call has to run first, because its result decides whether the jump counts; a
        // refused jump leaves the counter alone.
        const bool ok = PlayerActions::TryJump();
        jumps += ok ? 1 : 0;
        return ok;
    }
    bool KedamaShot() override {
        // Counted before the base call and whatever it returns, so a refused shot still raises
        // shots. Kenobashi counts lines in the same way.
        ++shots;
        return PlayerActions::KedamaShot();
    }
    bool Kenobashi() override {
        ++lines;
        return PlayerActions::Kenobashi();
    }
    int jumps = 0;
    int shots = 0;
    int lines = 0;
};

// This process's asset copy with the run-state scene as stage 1.
inline std::string StageRoot() {
    // Read from the source tree, not through Resources. If the file can't be opened, the stream
    // stays empty and the copy gets an empty scene text, with no error raised here.
    std::ifstream in(std::string(POM_SOURCE_DIR) + "/assets/Test/Scenes/PlayerStage.json");
    std::stringstream scene;
    scene << in.rdbuf();
    return stage_test::AssetCopy("player_run", {{"Scenes/StageMap01_00.json", scene.str()}});
}

// A test calls Start<S>() once, checks the result for null, then alternates Press or Release with
// Frame. The state under test lives in state_ and is entered, updated and left by this fixture,
// not handed to the player.
class RunStageTest : public ::testing::Test {
protected:
    static constexpr engine::Vector2 kJumpHalf{1500.0f, 500.0f};
    static constexpr engine::Vector2 kActionHalf{300.0f, 500.0f};

    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        // Kept before the root is replaced, since TearDown needs it to put the process-wide
        // setting back.
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(StageRoot());
        // The cache must go after the root changes, or an asset already loaded under the same path
        // could stand in for the copy's one.
        engine::Resources::ClearCache();
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // The plain pointer is taken before the move hands ownership to the platform; it is valid
        // as long as _platform is.
        input_ = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        world_ = std::make_unique<engine::World>();
        engine::InstallPlatform(*world_, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*world_);
        world_->SetActiveScene(world_->CreateScene("KIV_TopUIManager"));
    }
    void TearDown() override {
        // The state leaves first, while the player and the actions it was built on still exist.
        // After it go the actions, then the scene manager, which was built on the world, and then
        // the world itself. The platform stays current until the world is gone.
        if (state_) state_->OnExit();
        state_.reset();
        actions_.reset();
        _scenes.reset();
        world_.reset();
        SceneLoader::Reset();
        engine::Platform::SetCurrent(nullptr);
        // Points preferences away from the temporary folder before _prefs, a member destroyed
        // after TearDown, goes away.
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
    }

    // Boots the stage in the form, lands Pom on the floor running and enters the
    // run state made by `make`.
    template <class S>
    S* Start(PlayerType form) {
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        // A failed expectation doesn't stop the boot: button_ then keeps whatever it held, and the
        // test is already marked as failed.
        EXPECT_TRUE(forms != nullptr && forms->TryGet(form, button_));
        StageManager::LoadScene(std::make_unique<StageBootInfo>(form, button_, "episode01", "stage01", 0, nullptr,
                                                                nullptr, GameScenes::MapBaseUI, std::nullopt),
                                GameScenes::StageMap01_00);
        // Loading needs world frames to finish. The loop stops at the first frame in game and
        // gives up after 600, in which case the caller gets null and state_ stays empty.
        for (int i = 0; i < 600 && !InGame(); ++i) world_->Tick();
        if (!InGame()) return nullptr;
        player_ = world_->FindObjectOfType<Player>();
        if (player_ == nullptr || player_->playerMove() == nullptr) return nullptr;
        player_->SetPosition({-4.0f, 0.001f});
        player_->playerMove()->MoveStart();
        actions_ = std::make_unique<RecordingActions>(*player_);
        auto state = std::make_unique<S>(*player_, *actions_);
        // Keeps the concrete type for the caller, as state_ only knows IState. The fixture owns
        // the object, so the pointer ends with TearDown.
        S* s = state.get();
        state_ = std::move(state);
        // One world frame between the placing and OnEntry, so the state doesn't enter on data from
        // before Pom was moved.
        world_->Tick();
        state_->OnEntry();
        return s;
    }

    static bool InGame() {
        // Instance() is asked for only once a manager is alive, as this is polled from the first
        // frame of loading.
        StageManager* m = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
        return m != nullptr && m->hasOwnerState() && m->ownerState() == StageManager::OwnerState::Game &&
               !SceneLoader::IsTransitionRunning();
    }

    // One frame: the world (the player reads the touches and moves), then the state.
    void Frame(int n = 1) {
        // Needs a successful Start, since state_ is used without a null check. Frame(3) gives
        // three world frames, each followed by one update, not three frames and then one update.
        for (int i = 0; i < n; ++i) {
            world_->Tick();
            state_->OnUpdate();
        }
    }
    // Only queues the touch; the player sees it in the next Frame. Release must name the same
    // finger.
    void Press(engine::Vector2 at, int finger = 1) { input_->Press(finger, at); }
    void Release(engine::Vector2 at, int finger = 1) { input_->Release(finger, at); }

    engine::ScopedLogCapture _logs;
    engine::ScopedTempFolder _prefs{"pom-player-run"};
    // Declared ahead of the world so that it is destroyed after it.
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    engine::ProgrammaticInputSource* input_ = nullptr;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::string _previousRoot;
    PomButtonParam button_;
    // Owned by the world, so it dangles once TearDown has reset world_.
    Player* player_ = nullptr;
    std::unique_ptr<RecordingActions> actions_;
    std::unique_ptr<IState> state_;
};

}  // namespace player_run_test
