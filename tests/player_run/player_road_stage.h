// Test-only: the real player in a small stage run headless, driven by touches on
// the platform's input like a child's fingers. Two scenes (assets/Test/Scenes):
// PlayerRoadStage (ground to x = 20, a pit to 23, a slab of ground on to 120, thin
// so that a fall into the pit passes under its edge; two shot
// targets at different depths near x = 64 and a hook whose trigger spans x 64 to
// 73; a cursor child on Pom) booted as a regular stage, and PlayerLoopStage (an
// endless run of 1100-unit flat loop parts with the camera rig and the far
// background) booted as the fit street. The stage manager initialises Pom and
// its start state hands over to the run; the tests only touch and watch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "actions/goal_fit/goal_fit_registration.h"
#include "actions/hair_line/hair_line_registration.h"
#include "actions/shot_target/shot_components.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/programmatic_input_source.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/enemy_registration.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "player/aim/player_cursor.h"
#include "player/collision/player_collision.h"
#include "player/contact/player_contact_registration.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/coin/stage_object_components.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/stage_test_doubles.h"

namespace player_run_test {

class PlayerRoadStageTest : public ::testing::Test {
protected:
    // Screen points (pixels, y up) on the two halves: the right half jumps.
    static constexpr engine::Vector2 kJumpHalf{1500.0f, 400.0f};
    static constexpr engine::Vector2 kActionHalf{300.0f, 400.0f};
    static constexpr float kPitStartX = 20.0f;
    static constexpr float kPitEndX = 23.0f;

    static std::string StageRoot() {
        return stage_test::AssetCopy(
            "player_road",
            {{"Scenes/StageMap01_00.json", stage_test::ShippedAsset("Test/Scenes/PlayerRoadStage.json")},
             {"Scenes/FitStreetMap01_00.json", stage_test::ShippedAsset("Test/Scenes/PlayerLoopStage.json")}});
    }

    // The asset folder the stage boots from; StageRoot() unless a test needs other scenes.
    virtual std::string Root() const { return StageRoot(); }

    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        _stage.Open(Root(), true);
        world = _stage.world();
        InputBlockCanvas::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
    }
    void TearDown() override {
        _subs.clear();
        _stage.Close();
        world = nullptr;
    }

    // Boots the scene in the Normal form and runs until Pom has left its start
    // state and runs on the ground. Downs are recorded from then on.
    bool StartRun(bool street, PlayerType form = PlayerType::Normal) {
        PomButtonParam button;
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        if (forms == nullptr || !forms->TryGet(form, button)) return false;
        auto boot = std::make_unique<StageBootInfo>(form, button, episode, "stage01",
                                                    street ? 500 : 0, &_dataRoot, nullptr, GameScenes::MapBaseUI,
                                                    std::nullopt);
        if (!_stage.BootToGame(std::move(boot), street ? GameScenes::FitStreetMap01_00 : GameScenes::StageMap01_00)) {
            return false;
        }
        manager = world->FindObjectOfType<StageManager>();
        player = world->FindObjectOfType<Player>();
        if (manager == nullptr || player == nullptr || manager->gameEvent() == nullptr) return false;
        downs.clear();
        _subs.push_back(manager->gameEvent()->onDownPlayer().Subscribe(
            [this](GameEventDispatcher::DownType d) { downs.push_back(d); }));
        return RunUntil(
            [this] {
                return player->state() == Player::OwnerState::Normal && player->isLanding() &&
                       player->playerMove() != nullptr && player->playerMove()->isMoving();
            },
            900);
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    void Press(engine::Vector2 at, int finger = 1) { _stage.input()->Press(finger, at); }
    void Release(engine::Vector2 at, int finger = 1) { _stage.input()->Release(finger, at); }
    // A tap on the jump half: pressed for `holdFrames`, then released.
    void TapJump(int holdFrames = 3) {
        Press(kJumpHalf);
        Frame(holdFrames);
        Release(kJumpHalf);
        Frame();
    }
    // Puts Pom on the ground at x (the run goes on from there) and lets physics see it.
    void PlacePom(float x, int frames = 2) {
        player->SetPosition({x, 0.001f});
        Frame(frames);
    }
    PlayerCursor* cursor() const { return player->gameObject().GetComponentInChildren<PlayerCursor>(true); }

    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    StageManager* manager = nullptr;
    Player* player = nullptr;
    std::vector<GameEventDispatcher::DownType> downs;
    std::string episode = "episode01";  // the episode StartRun boots

private:
    stage_test::HeadlessStage _stage{"pom-player-road"};
    stage_test::ReadyDataRoot _dataRoot;
    std::vector<engine::rx::Subscription> _subs;
};

}  // namespace player_run_test
