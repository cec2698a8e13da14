// Test-only: a headless stage (the real assets, a stage scene with the manager and
// a stand-in player at (-20, 0)) booted into the Game state, where the tests place
// shot targets from their templates. The player's world box and speed ratio are
// set by the test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "actions/shot_target/i_player_world_box.h"
#include "actions/shot_target/shot_components.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/stage_test_doubles.h"

namespace shot_test {

// The stage's player as the shot targets read it: a box of half size (0.3, 0.5)
// standing on its position, and a speed ratio the test sets.
class ShotTargetTestPlayer final : public engine::Component, public IStagePlayer, public IPlayerWorldBox {
public:
    void Initialize(PlayerType, const PomButtonParam&, IPlayerMoveSpdRatio*, IPlayerMoveSpdRatio*,
                    IStageResourceLoader*) override {}
    void SetReverseInputLayout(bool) override {}
    // Coin, happy and life share one subject, and nothing in this class sends a value on it or on
    // _bools. Code that subscribes here gets no changes, so a test cannot drive these values
    // through the player.
    engine::rx::Observable<int> onCoinChanged() const override { return _ints.AsObservable(); }
    engine::rx::Observable<int> onHappyChanged() const override { return _ints.AsObservable(); }
    engine::rx::Observable<int> onLifeChanged() const override { return _ints.AsObservable(); }
    engine::rx::Observable<bool> onJumpActionInputStatusChanged() const override { return _bools.AsObservable(); }
    engine::rx::Observable<bool> onKeActionInputStatusChanged() const override { return _bools.AsObservable(); }
    int maxKedamaShotCombo() const override { return 0; }
    bool receiveDamage() const override { return false; }
    int happy() const override { return 0; }
    float happyRate() const override { return 1.0f; }
    int actualHappy() const override { return 0; }
    int coin() const override { return 0; }
    float coinRate() const override { return 1.0f; }
    float defaultSpdX() const override { return 4.0f; }
    // Read from the public field on each call, so a test can change the ratio in the middle of a
    // run.
    float moveSpdRatio() const override { return speedRatio; }
    float specialMoveSpdRatio() const override { return 1.0f; }
    engine::Vector3 position() const override { return transform().position(); }
    Nu::Math::AABB cursorRangeWorldBox() const override { return {}; }
    engine::Vector3 cursorRangePosition() const override { return position(); }

    // Rebuilt from the current position on each call. At (2, 1, 0) the corners are (1.7, 1, -0.5)
    // and (2.3, 2, 0.5), so the position is the middle of the bottom face. The reference points at
    // _box, which the next call overwrites; copy the result to compare boxes from before and after
    // a move.
    const Nu::Math::AABB& worldAABB() const override {
        const engine::Vector3 p = position();
        _box = Nu::Math::AABB(p + engine::Vector3{-0.3f, 0.0f, -0.5f}, p + engine::Vector3{0.3f, 1.0f, 0.5f});
        return _box;
    }
    void Serialize(engine::Archive&) {}

    float speedRatio = 1.0f;

private:
    // Mutable because worldAABB is const but has to store the box whose reference it returns.
    mutable Nu::Math::AABB _box;
    engine::rx::Subject<int> _ints;
    engine::rx::Subject<bool> _bools;
};

// Boots a new stage for each test and hands it out through world and player. Tests place targets
// with Place, shift the player with MovePlayer and wait with RunUntil.
class ShotTargetStageTest : public ::testing::Test {
protected:
    static std::string StageRoot() {
        // The scene names its components by string, so the player's type here must match the name
        // registered in SetUp.
        return stage_test::AssetCopy("shot_target", {{"Scenes/StageMap01_00.json", R"([
  {"name": "StageManager", "components": [{"type": "StageManager"}]},
  {"name": "Player", "tag": "Player", "transform": {"position": [-20, 0, 0]},
   "components": [{"type": "ShotTargetTestPlayer"}]}
])"}});
    }

    void SetUp() override {
        // Registration comes before Open and the boot, because the scene's component names are
        // looked up in this registry. The world pointer is fetched only after Open, and
        // StartToGame needs it.
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        reg.Register<ShotTargetTestPlayer>("ShotTargetTestPlayer");
        InstallAnimatorControllerLoader();
        _stage.Open(StageRoot());
        world = _stage.world();
        InputBlockCanvas::OnGameStart();
        // Kept last: a failed ASSERT inside the helper returns only from the helper, so any later
        // line here would still run. gtest then skips the test body because SetUp had a fatal
        // failure.
        StartToGame();
    }
    void TearDown() override {
        _stage.Close();
        world = nullptr;
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }
    void StartToGame() {
        // The boot info is given the address of _dataRoot, a fixture member, so the pointer stays
        // valid for the whole test.
        auto boot = std::make_unique<StageBootInfo>(PlayerType::Normal,
                                                    PomButtonParam(5, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f), "episode07",
                                                    "stage01", 0, &_dataRoot, nullptr, GameScenes::MapBaseUI,
                                                    std::nullopt);
        ASSERT_TRUE(_stage.BootToGame(std::move(boot)));
        // The player comes from the stage scene, so it can be looked up only once the boot has
        // succeeded.
        player = world->FindObjectOfType<ShotTargetTestPlayer>();
        ASSERT_NE(player, nullptr);
    }

    // A copy of a template at a position, after its start step.
    engine::GameObject* Place(const std::string& path, engine::Vector3 pos) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        // ASSERT macros need a void function, so the failure is recorded with EXPECT and null is
        // returned. The test goes on, and callers must check the result before using it.
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        // This advances the whole stage by a frame, not just the new object, so targets placed
        // earlier move on with each Place.
        world->Tick();
        return o;
    }
    void MovePlayer(engine::Vector3 p, int frames = 1) {
        // The position is set once, before the frames run, so the player jumps to p without
        // passing through the points between.
        player->transform().SetPosition(p);
        world->Tick(frames, -1.0);
    }

    // Declared ahead of _stage, so it is built before the stage and destroyed after it, and is in
    // place during boot and shutdown too.
    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    ShotTargetTestPlayer* player = nullptr;

private:
    stage_test::HeadlessStage _stage{"pom-shot-target"};
    stage_test::ReadyDataRoot _dataRoot;
};

}  // namespace shot_test
