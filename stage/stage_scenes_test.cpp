// The shipped stage scenes, loaded with every game component registered and booted
// from the KIV top into play.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "actions/goal_fit/goal_fit_registration.h"
#include "actions/goal_fit/goal_ft_simple.h"
#include "actions/hair_line/hair_line_registration.h"
#include "actions/shot_target/shot_components.h"
#include "engine/assets/engine_components.h"
#include "engine/camera/camera.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/draw/draw_color.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/enemy_registration.h"
#include "enemies/field/enemy_cat.h"
#include "enemies/field/enemy_crow.h"
#include "foundation/effect/camera_shaker.h"
#include "foundation/graphics/graphics_components.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "menus/kiv_top/kiv_top_components.h"
#include "player/collision/player_collision.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/aim/player_cursor.h"
#include "player/contact/player_contact_registration.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/coin/item_coin.h"
#include "stage/coin/stage_object_components.h"
#include "stage/field/fit_street_loop_manager.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "stage/result_screen/result_screen_components.h"
#include "stage/switch/event_switch_game_over.h"
#include "stage/switch/event_switch_goal_fit_failure.h"
#include "tests/stage/stage_test_doubles.h"
#include "tests/support/game_assets.h"

namespace {

struct StageCase {
    GameScenes scene;
    PlayerType form;
    bool street;
};

const StageCase kStages[] = {
    {GameScenes::StageMap01_00UP, PlayerType::Normal, false},
    {GameScenes::StageMap01_02UP, PlayerType::Macho, false},
    {GameScenes::StageMap01_04UP, PlayerType::Normal, false},
    {GameScenes::FitStreetMap01_00UP, PlayerType::Normal, true},
};

// What a load must never report: a type the registry lacks, a template or asset
// that is not there, a reference that names nothing.
const char* const kLoadFaults[] = {"unknown component type", "no such", "not found", "missing", "cannot",
                                   "no tuning asset", "needs a", "must be", "used twice"};

class StageScenesTest : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        engine::Resources::ClearCache();
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        _platform->SetInputSource(std::make_unique<engine::ProgrammaticInputSource>());
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        _world = std::make_unique<engine::World>();
        engine::InstallPlatform(*_world, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("KIV_TopUIManager"));
        InputBlockCanvas::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
    }
    void TearDown() override {
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        _scenes.reset();
        _world.reset();
        SceneLoader::Reset();
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
    }

    // Starts the stage as the KIV top does and runs it into the Game state.
    StageManager* StartToGame(const StageCase& c) {
        PomButtonParam button(5, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        EXPECT_TRUE(forms != nullptr && forms->TryGet(c.form, button));
        StageManager::LoadScene(std::make_unique<StageBootInfo>(c.form, button, "episodeKIVRelease", "stage01",
                                                                c.street ? 500 : 0, &_dataRoot, nullptr,
                                                                GameScenes::MapBaseUI, std::nullopt),
                                c.scene);
        for (int i = 0; i < 600 && !InGame(); ++i) _world->Tick();
        return InGame() ? _world->FindObjectOfType<StageManager>() : nullptr;
    }
    bool InGame() const {
        StageManager* m = _world->FindObjectOfType<StageManager>();
        return m != nullptr && m->hasOwnerState() && m->ownerState() == StageManager::OwnerState::Game &&
               !SceneLoader::IsTransitionRunning();
    }
    template <class T>
    int Count() const {
        return static_cast<int>(_world->FindObjectsOfType<T>().size());
    }
    std::string LogText() const {
        std::string all;
        for (const auto& l : logs.lines()) all += l + "\n";
        return all;
    }

    engine::ScopedLogCapture logs;
    engine::ScopedTempFolder _prefs{"pom-stage-scenes"};
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    stage_test::ReadyDataRoot _dataRoot;
    std::string _previousRoot;
};

TEST_P(StageScenesTest, BootsIntoPlayWithItsObjects) {
    const StageCase& c = GetParam();
    StageManager* m = StartToGame(c);
    ASSERT_NE(m, nullptr) << ToSceneName(c.scene) << " did not reach Game\n" << LogText();
    EXPECT_EQ(_world->activeScene()->name(), ToSceneName(c.scene));

    for (const auto& line : logs.lines()) {
        for (const char* fault : kLoadFaults) {
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
        }
    }

    Player* player = _world->FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject().tag(), "Player");
    EXPECT_NE(m->camController(), nullptr) << "the camera rig is wired";
    ASSERT_EQ(Count<Nu::Effect::CameraShaker>(), 1) << "the main camera carries its shaker";
    EXPECT_EQ(_world->FindObjectOfType<Nu::Effect::CameraShaker>()->transform().parent()->gameObject().name(),
              "Main Camera");
    EXPECT_EQ(m->isFitStreet(), c.street);
    EXPECT_GT(Count<ItemCoin>(), 0);
    if (c.street) {
        ASSERT_EQ(Count<FitStreetLoopManager>(), 1);
        auto* loop = dynamic_cast<FieldLoopManager*>(_world->FindObjectOfType<FitStreetLoopManager>()->loopManager());
        ASSERT_NE(loop, nullptr);
        EXPECT_GE(loop->activeParts().size(), 2u) << "the start part and a loop part are placed";
        return;
    }
    EXPECT_GT(Count<EventSwitchGameOver>(), 0) << "the pits have game-over switches";
    EXPECT_EQ(Count<GoalFTSimple>(), 1);
    EXPECT_TRUE(m->existGoalFT());
    EXPECT_EQ(Count<EventSwitchGoalFitFailure>(), 1);
    EXPECT_GT(Count<EnemyCat>(), 0);
    EXPECT_GT(Count<EnemyCrow>(), 0);
    ASSERT_NE(m->shotTargetManager(), nullptr);
    EXPECT_GT(m->shotTargetManager()->totalFitTargetNum(), 0) << "the shot targets are registered";
    // The goal figure stands at the far end, past every enemy and coin.
    const float goalX = _world->FindObjectOfType<GoalFTSimple>()->transform().position().x;
    EXPECT_GT(goalX, 300.0f);
    for (const ItemCoin* coin : _world->FindObjectsOfType<ItemCoin>()) {
        EXPECT_LT(coin->transform().position().x, goalX);
    }
}

INSTANTIATE_TEST_SUITE_P(EventStages, StageScenesTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             return std::string(ToSceneName(info.param.scene));
                         });

}  // namespace

namespace {

// Play on the event stages with the real player and camera.
class StagePlayTest : public StageScenesTest {};

TEST_F(StagePlayTest, AJumpThatMeetsAPitWallFallsOut) {
    // Stage 1's first pit runs from x 24 to 26; its far wall stands from y -4 to 0.
    StageManager* m = StartToGame(kStages[0]);
    ASSERT_NE(m, nullptr);
    Player* p = _world->FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 900 && p->state() != Player::OwnerState::Normal; ++i) _world->Tick();
    ASSERT_EQ(p->state(), Player::OwnerState::Normal);
    int landings = 0;
    auto sub = p->onLanding().Subscribe([&](engine::Collider2D*) { ++landings; });
    // In the pit below its far wall's top, as after a jump that came short.
    p->SetPosition({25.5f, -1.5f});
    bool hitWall = false;
    auto wall = p->onHitWall().Subscribe([&](engine::Collider2D*) { hitWall = true; });
    for (int i = 0; i < 240 && p->state() != Player::OwnerState::DownNaraku; ++i) _world->Tick();
    EXPECT_TRUE(hitWall);
    EXPECT_EQ(landings, 0) << "the wall is not a floor";
    EXPECT_EQ(p->state(), Player::OwnerState::DownNaraku);
    EXPECT_LT(p->position().x, 26.0f);
}

TEST_F(StagePlayTest, InMachoTheIntroCameraHandsOverAndTheCameraFollowsPom) {
    StageManager* m = StartToGame(kStages[1]);  // stage 2, Macho
    ASSERT_NE(m, nullptr);
    GameCameraController* cam = m->camController();
    ASSERT_NE(cam, nullptr);
    Player* p = _world->FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 900 && cam->state() != GameCameraController::OwnerState::Default; ++i) _world->Tick();
    ASSERT_EQ(cam->state(), GameCameraController::OwnerState::Default);
    ASSERT_NE(p->camFollowPoint(), nullptr) << "the stage authors Pom's follow point";
    const float startX = cam->camLookAt().x;
    for (int i = 0; i < 240; ++i) {
        _world->Tick();
        const engine::Vector3 vp = engine::Camera::main()->WorldToViewportPoint(p->position());
        ASSERT_GE(vp.x, 0.0f) << "frame " << i;
        ASSERT_LE(vp.x, 1.0f) << "frame " << i;
    }
    EXPECT_GT(cam->camLookAt().x, startX + 5.0f) << "the look-at point runs with Pom";
    EXPECT_NEAR(cam->camLookAt().x, p->camFollowPosition().x, 4.0f);
}

}  // namespace
