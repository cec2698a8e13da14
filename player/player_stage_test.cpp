// The real player in a stage scene run headless: the stage manager boots the
// scene assets/Test/Scenes/PlayerStage.json (a floor with a wall, and a ledge
// high up far to the right with nothing below), initialises Pom in its form and
// the test starts the run by the mover.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/startup_components.h"
#include "foundation/pool/pool_registration.h"
#include "player/aim/player_cursor.h"
#include "player/player.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "player/pom_form_button_param_table.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"

namespace {

namespace fs = std::filesystem;

constexpr GameScenes kStage = GameScenes::StageMap01_00;

// The real assets with the test scene as the stage scene.
std::string StageRoot() {
    return stage_test::AssetCopy("player_stage", {{"Scenes/StageMap01_00.json",
                                                   stage_test::ShippedAsset("Test/Scenes/PlayerStage.json")}});
}

class PlayerStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        _stage.Open(StageRoot());
        _world = _stage.world();
    }
    void TearDown() override {
        _stage.Close();
        _world = nullptr;
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames) {
        return _stage.RunUntil(pred, maxFrames);
    }

    // Boots the stage with the form's button and runs it into the Game state.
    Player* StartStage(PlayerType form) {
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam button;
        EXPECT_TRUE(forms != nullptr && forms->TryGet(form, button));
        _button = button;
        const bool inGame = _stage.BootToGame(std::make_unique<StageBootInfo>(form, button, "episode01", "stage01", 0,
                                                                              nullptr, nullptr, GameScenes::MapBaseUI,
                                                                              std::nullopt),
                                              kStage);
        EXPECT_TRUE(inGame);
        return inGame ? _world->FindObjectOfType<Player>() : nullptr;
    }

    engine::ScopedLogCapture _logs;
    stage_test::HeadlessStage _stage{"pom-player-stage"};
    engine::World* _world = nullptr;
    PomButtonParam _button;
};

TEST_F(PlayerStageTest, PomLandsStopsAtAWallAndFallsOutOverAGap) {
    Player* p = StartStage(PlayerType::Goumou);
    ASSERT_NE(p, nullptr);
    StageManager* m = StageManager::Instance();
    // Initialize set Pom up in its form.
    EXPECT_EQ(m->player(), static_cast<IStagePlayer*>(p));
    EXPECT_EQ(p->pomType(), PlayerType::Goumou);
    EXPECT_EQ(p->life(), _button.life());
    EXPECT_GT(p->barrierDamage(), 0);
    ASSERT_NE(p->attackStatus(), nullptr);
    EXPECT_EQ(p->attackStatus()->playerStatus(), PlayerStatus::Goumou);
    EXPECT_EQ(p->gameEvent(), m->gameEvent());
    ASSERT_NE(p->playerMove(), nullptr);
    // The start state may already have landed Pom: drop it from 1 above the floor.
    p->SetPosition({p->position().x, 1.0f});

    std::vector<engine::Collider2D*> landings, walls;
    std::vector<GameEventDispatcher::DownType> downs;
    auto s1 = p->onLanding().Subscribe([&](engine::Collider2D* c) { landings.push_back(c); });
    auto s2 = p->onHitWall().Subscribe([&](engine::Collider2D* c) { walls.push_back(c); });
    auto s3 = m->gameEvent()->onDownPlayer().Subscribe([&](GameEventDispatcher::DownType d) { downs.push_back(d); });

    // Lands on the floor from 1 above it.
    p->playerMove()->MoveStart();
    ASSERT_TRUE(RunUntil([&] { return !landings.empty(); }, 120));
    _world->Tick();
    EXPECT_TRUE(p->isLanding());
    EXPECT_NEAR(p->position().y, 0.0f, 0.01f);
    ASSERT_NE(landings[0], nullptr);
    EXPECT_EQ(landings[0]->gameObject().name(), "Floor");

    // Runs into the wall (left face at x = 8, top at y = 4), passing the trigger, and climbs onto it.
    ASSERT_TRUE(RunUntil([&] { return !walls.empty(); }, 240));
    EXPECT_EQ(walls.back()->gameObject().name(), "Wall");
    EXPECT_LT(p->position().x, 8.0f);
    ASSERT_TRUE(RunUntil([&] { return p->state() == Player::OwnerState::Normal && p->position().y > 3.0f; }, 240));
    EXPECT_NEAR(p->position().y, 4.0f, 0.05f);
    EXPECT_TRUE(downs.empty());

    // On the high ledge, runs off its end and falls out below the stage.
    p->SetPosition({101.0f, 19.001f});
    ASSERT_TRUE(RunUntil([&] { return !downs.empty(); }, 600));
    EXPECT_EQ(downs, std::vector<GameEventDispatcher::DownType>{GameEventDispatcher::DownType::Naraku});
    EXPECT_GT(p->position().x, 106.0f);
    EXPECT_LT(p->position().y, p->defaultParam()->narakuY());
    EXPECT_TRUE(p->isDead());
    EXPECT_EQ(p->life(), 0);
}

TEST_F(PlayerStageTest, StageHubEventsReachThePlayer) {
    Player* p = StartStage(PlayerType::Normal);
    ASSERT_NE(p, nullptr);
    GameEventDispatcher* hub = StageManager::Instance()->gameEvent();
    hub->OnNextDamage(10, DamageEvent::Type::NormalEnemy, nullptr);
    hub->OnNextGetCoin(4);
    hub->OnNextGetHappy(6);
    EXPECT_EQ(p->life(), _button.life() - 10);
    EXPECT_TRUE(p->receiveDamage());
    EXPECT_EQ(p->coin(), 4);
    EXPECT_EQ(p->happy(), 6);
}

TEST_F(PlayerStageTest, TheStartStateWaitsForItsAnimationThenPomRunsAtTheStageRatio) {
    struct Case {
        PlayerType form;
        bool changeButtonSequence;
    };
    for (const Case c : {Case{PlayerType::Normal, false}, Case{PlayerType::Macho, true}}) {
        SCOPED_TRACE(static_cast<int>(c.form));
        Player* p = StartStage(c.form);
        ASSERT_NE(p, nullptr);
        StageManager* m = StageManager::Instance();
        ASSERT_NE(p->pomController(), nullptr) << "the form's model is loaded before play";
        EXPECT_EQ(p->presentation().changeButtonMdlController() != nullptr, c.changeButtonSequence);
        // The stage start entered the start state; the run follows its animation.
        bool sawStart = p->state() == Player::OwnerState::GameStart;
        ASSERT_TRUE(RunUntil(
            [&] {
                sawStart = sawStart || p->state() == Player::OwnerState::GameStart;
                return p->state() == Player::OwnerState::Normal;
            },
            600));
        EXPECT_TRUE(sawStart || p->playerMove()->isMoving());
        _world->Tick(30, -1.0);
        ASSERT_NE(m->runMoveSpdRatio(), nullptr);
        EXPECT_TRUE(p->isLanding());
        EXPECT_NEAR(p->moveVelocity().x, p->defaultSpdX() * m->runMoveSpdRatio()->spdRatio(),
                    0.05f * p->defaultSpdX());
        TearDown();
        SetUp();
    }
}

}  // namespace
