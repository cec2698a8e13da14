// A headless stage for the pickup, switch, shadow and ride tests: the real assets
// plus a stage scene with the manager, a field strip (top at y = 0 from x = -100
// to 300) and the test player at (0, 10), booted into the Game state. Tests place
// the objects they need from their templates and move the player by hand. The hub's
// coin events are recorded.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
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
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "player/collision/player_collision.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/coin/stage_object_components.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "tests/objects/objects_test_player.h"
#include "tests/objects/test_ride.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/stage_test_doubles.h"

namespace objects_test {

// Boots a small stage and leaves it ready for one object at a time to be tested. StageRoot lays a
// test scene and a ride template over a copy of the real assets; SetUp registers the component
// types these name, opens the stage and runs it into the Game state. Tests then call Place,
// MovePlayer and RunUntil, and check the coin lists, the sounds and the logs. The world, manager,
// player and hub pointers are borrowed from the running stage and are valid only until TearDown
// closes it.
class StageObjectsTest : public ::testing::Test {
protected:
    // The ground is 400 wide and 1 high around (100, -0.5), which gives x from 100 - 200 = -100 to
    // 100 + 200 = 300 and a top at -0.5 + 0.5 = 0. Around a placed ride, the success trigger
    // covers y from 0.75 to 1.25 above its origin, and the failure trigger lies to the left, x
    // from -2.5 to -1.5.
    static std::string StageRoot() {
        // In the ride template the numbers 11, 21 and 30 are ids: the TestRide fields refer to the
        // two evaluators and the PlayerCol child by them, so a field and its child must change
        // together. PlayerCol starts inactive.
        return stage_test::AssetCopy("stage_objects", {{"Scenes/StageMap01_00.json", R"([
  {"name": "StageManager", "components": [{"type": "StageManager"}]},
  {"name": "Ground", "tag": "FieldCollision", "layer": 10, "transform": {"position": [100, -0.5, 0]},
   "components": [{"type": "Rigidbody2D", "fields": {"_bodyType": 2}},
                  {"type": "BoxCollider2D", "fields": {"_size": [400, 1]}}]},
  {"name": "Player", "tag": "Player", "layer": 11, "transform": {"position": [0, 10, 0]},
   "components": [{"type": "Rigidbody2D", "fields": {"_bodyType": 1}},
                  {"type": "BoxCollider2D", "fields": {"_size": [0.8, 0.8]}},
                  {"type": "TestObjectsPlayer"}]}
])"},
                                                       {"Test/Objects/TestRide.json", R"({
  "name": "TestRide", "tag": "MiddleFT", "layer": 9,
  "components": [{"type": "TestRide", "fields": {"_success": 11, "_failure": 21, "_playerCol": 30, "_score": 100}}],
  "children": [
    {"name": "SuccessEvaluator", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "BoxCollider2D", "fields": {"_isTrigger": true, "_size": [1, 0.5]}},
                    {"type": "RideFitEvaluator", "id": 11, "fields": {"_forSuccess": true, "_onlyPlayerBody": true}}]},
    {"name": "FailureEvaluator", "transform": {"position": [-2, 0.5, 0]},
     "components": [{"type": "BoxCollider2D", "fields": {"_isTrigger": true, "_size": [1, 1]}},
                    {"type": "RideFitEvaluator", "id": 21, "fields": {"_forSuccess": false, "_onlyPlayerBody": true}}]},
    {"name": "PlayerCol", "id": 30, "active": false}
  ]
})"}});
    }

    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        // The two test types have to be registered before the stage opens, because the JSON above
        // names them as components.
        reg.Register<TestObjectsPlayer>("TestObjectsPlayer");
        reg.Register<TestRide>("TestRide");
        InstallAnimatorControllerLoader();
        _stage.Open(StageRoot());
        world = _stage.world();
        // Set before the boot, so sounds from the boot are recorded too. A test that counts should
        // compare with the number before its action.
        WorldAudio::Of(*world).SetSink(&sink);
        InputBlockCanvas::OnGameStart();
        StartToGame();
    }
    void TearDown() override {
        // The coin subscriptions go first, while the stage whose hub they listen to is still open.
        _subs.clear();
        _stage.Close();
        world = nullptr;
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }
    void StartToGame() {
        // The data root is passed by address. It is a member of this fixture, and TearDown closes
        // the stage before it is destroyed.
        auto boot = std::make_unique<StageBootInfo>(PlayerType::Normal,
                                                    PomButtonParam(5, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f), "episode07",
                                                    "stage01", 0, &_dataRoot, nullptr, GameScenes::MapBaseUI,
                                                    std::nullopt);
        // An assertion here leaves just this function, which is SetUp's last step. A fatal failure
        // in SetUp makes gtest skip the test body, so tests can use player unchecked.
        ASSERT_TRUE(_stage.BootToGame(std::move(boot)));
        manager = world->FindObjectOfType<StageManager>();
        player = world->FindObjectOfType<TestObjectsPlayer>();
        ASSERT_NE(player, nullptr);
        hub = manager->gameEvent();
        // Subscribed after the boot has finished, so the lists are about what the test itself sets
        // off.
        _subs.push_back(hub->onGetCoin().Subscribe([this](int n) { got.push_back(n); }));
        _subs.push_back(hub->onLostCoin().Subscribe([this](int n) { lost.push_back(n); }));
    }

    // A copy of a template at a position.
    engine::GameObject* Place(const std::string& path, engine::Vector3 pos) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        // ASSERT cannot be used in a function that returns a value, so a missing template is
        // marked as a failure and the caller gets null.
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        // The whole world advances by this frame, not just the new object. Something placed on top
        // of the player may already have reacted when Place returns.
        world->Tick();  // its Start
        return o;
    }
    // Moves the player (and so its body) and lets physics see it.
    void MovePlayer(engine::Vector2 p, int frames = 2) {
        // The position is set outright, without a velocity, and contacts at the new place show
        // only after the frames ticked below.
        player->transform().SetPosition({p.x, p.y, 0.0f});
        world->Tick(frames, -1.0);
    }
    // Sounds of this id asked for (started, silent or in no loaded bank).
    int Sounds(const std::string& id) const {
        int n = 0;
        for (const auto& e : sink.events()) {
            // Missing counts as well, so a test can check that an object asked for its sound even
            // when no bank holding it is loaded.
            const bool asked = e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent ||
                               e.op == engine::AudioOp::Missing;
            // This groups as (asked && e.id == id) ? 1 : 0.
            n += asked && e.id == id ? 1 : 0;
        }
        return n;
    }

    engine::RecordingAudioSink sink;  // outlives the world
    engine::World* world = nullptr;
    StageManager* manager = nullptr;
    TestObjectsPlayer* player = nullptr;
    GameEventDispatcher* hub = nullptr;
    // One entry per hub event, in order, with the number the event carried; lost works the same
    // way.
    std::vector<int> got;
    std::vector<int> lost;
    engine::ScopedLogCapture logs;

private:
    stage_test::HeadlessStage _stage{"pom-stage-objects"};
    stage_test::ReadyDataRoot _dataRoot;
    std::vector<engine::rx::Subscription> _subs;
};

}  // namespace objects_test
