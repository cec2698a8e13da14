// The shipped stage scenes, loaded with every game component registered and booted
// from the KIV top into play.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/fit/fit_combo_manager.h"
#include "actions/goal_fit/goal_fit_registration.h"
#include "player/goal_fit/goal_ft_param.h"
#include "actions/goal_fit/goal_ft_simple.h"
#include "actions/hair_line/hair_line_registration.h"
#include "actions/shot_target/shot_components.h"
#include "actions/shot_target/shot_target_base.h"
#include "app/game_main.h"
#include "common/player_path_snapable.h"
#include "data/backend/local_save_system.h"
#include "data/root/larder_data_base.h"
#include "enemies/base/enemy_life_bar.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/enemy_registration.h"
#include "enemies/field/enemy_cat.h"
#include "enemies/field/enemy_crow.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/draw/draw_color.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/enemy_registration.h"
#include "enemies/field/enemy_cat.h"
#include "enemies/field/enemy_crow.h"
#include "foundation/effect/camera_shaker.h"
#include "foundation/graphics/graphics_components.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/pool/poolable.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "menus/kiv_top/kiv_top_components.h"
#include "player/aim/player_cursor.h"
#include "player/collision/player_collision.h"
#include "player/contact/player_contact_registration.h"
#include "player/player.h"
#include "player/player_bili_bili_param.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/coin/coin_auto_locator.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/item_coin.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/okahiki_coin.h"
#include "stage/coin/splash_kanee.h"
#include "stage/coin/stage_object_components.h"
#include "stage/field/fit_street_loop_manager.h"
#include "stage/field_marker/common_enemy_futtobi_param_obj.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "stage/resource/stage_resource_loader.h"
#include "stage/result_screen/result_screen_components.h"
#include "stage/switch/event_switch_game_over.h"
#include "stage/switch/event_switch_goal_fit_failure.h"
#include "tests/stage/stage_test_doubles.h"
#include "tests/support/game_assets.h"

namespace {

// One stage to boot: the scene, the form Pom starts in and whether it is a street stage, which
// changes the boot data and the set of checks that apply.
struct StageCase {
    GameScenes scene;
    PlayerType form;
    bool street;
};

// The play tests pick stages from here by index, so a new entry belongs at the end.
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

// Boots a stage in a headless world of its own. SetUp points the process-wide services (asset
// root, preferences, current platform, scene loader) at test values, StartToGame loads a stage and
// ticks it into play, and TearDown takes the world down before it puts those services back.
class StageScenesTest : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override {
        // Components and the animator loader are registered before any scene is loaded, as loading
        // looks them up.
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        // The asset root is shared by the whole process, so the old one is kept for TearDown.
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        // Assets cached under another root would otherwise be handed out for the same paths.
        engine::Resources::ClearCache();
        // Preferences and the device id go to a temporary folder, so a run neither reads nor
        // changes the user's own.
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        // The tests that press buttons cast the platform's input source back to this type.
        _platform->SetInputSource(std::make_unique<engine::ProgrammaticInputSource>());
        engine::Platform::SetCurrent(_platform.get());
        // The loader's state is static and could still hold what an earlier test left.
        SceneLoader::Reset();
        _world = std::make_unique<engine::World>();
        engine::InstallPlatform(*_world, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        // Stages are entered from a scene with the name of the KIV top, as in the game.
        _world->SetActiveScene(_world->CreateScene("KIV_TopUIManager"));
        InputBlockCanvas::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
    }
    void TearDown() override {
        // Done while the world still exists, because the canvas lives in it; a test that failed
        // early may have none.
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The scene manager was built on a reference to the world, so it goes first.
        _scenes.reset();
        _world.reset();
        SceneLoader::Reset();
        // The platform itself is freed only with the fixture, so the global pointer is cleared
        // once the world no longer needs it.
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
    }

    // Starts the stage as the KIV top does and runs it into the Game state.
    StageManager* StartToGame(const StageCase& c, IBackendDataRoot* root = nullptr) {
        // Starting values for the out parameter that TryGet fills from the form's table row.
        PomButtonParam button(5, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        EXPECT_TRUE(forms != nullptr && forms->TryGet(c.form, button));
        // The data root is passed as a plain pointer, so it has to outlive the world; the default
        // one is a member of the fixture.
        StageManager::LoadScene(std::make_unique<StageBootInfo>(c.form, button, "episodeKIVRelease", "stage01",
                                                                c.street ? 500 : 0, root != nullptr ? root : &_dataRoot,
                                                                nullptr, GameScenes::MapBaseUI, std::nullopt),
                                c.scene);
        // Gives up after 600 ticks, 10 seconds at 60 ticks a second, so a stage that hangs fails
        // instead of blocking the run.
        for (int i = 0; i < 600 && !InGame(); ++i) _world->Tick();
        // Null when the stage did not get into play, so callers must check the result before going
        // on.
        return InGame() ? _world->FindObjectOfType<StageManager>() : nullptr;
    }
    bool InGame() const {
        StageManager* m = _world->FindObjectOfType<StageManager>();
        // The state is read only once there is one, and a scene transition that is still running
        // counts as not yet in play.
        return m != nullptr && m->hasOwnerState() && m->ownerState() == StageManager::OwnerState::Game &&
               !SceneLoader::IsTransitionRunning();
    }
    template <class T>
    int Count() const {
        return static_cast<int>(_world->FindObjectsOfType<T>().size());
    }
    // Joins the captured lines for failure messages, since a stage that fails to boot usually says
    // why in the log.
    std::string LogText() const {
        std::string all;
        for (const auto& l : logs.lines()) all += l + "\n";
        return all;
    }

    // Captures from the construction of the fixture on, so the lines of SetUp and of the whole
    // load are included.
    engine::ScopedLogCapture logs;
    engine::ScopedTempFolder _prefs{"pom-stage-scenes"};
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    // Used when a test passes no data root of its own.
    stage_test::ReadyDataRoot _dataRoot;
    std::string _previousRoot;
};

// Runs once for each entry of kStages. The first part holds for all stages, then the street stage
// gets its loop checks and leaves, and the rest concerns the stages with a goal.
TEST_P(StageScenesTest, BootsIntoPlayWithItsObjects) {
    const StageCase& c = GetParam();
    StageManager* m = StartToGame(c);
    ASSERT_NE(m, nullptr) << ToSceneName(c.scene) << " did not reach Game\n" << LogText();
    EXPECT_EQ(_world->activeScene()->name(), ToSceneName(c.scene));

    // Any line containing one of the fault texts fails the test, and EXPECT lets the loop go on so
    // that all such lines are shown at once.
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
    // The manager's scene references and what its set-up made.
    ASSERT_NE(m->kaneeSplasher(), nullptr) << "the scene names its coin splasher";
    // Comparing pointers shows that the manager's reference leads to the splasher in the world and
    // not to some other copy.
    EXPECT_EQ(m->kaneeSplasher(), _world->FindObjectOfType<KaneeSplasher>());
    EXPECT_EQ(m->goalFTParam(), GoalFTParam::ASSET_PATH);
    ASSERT_NE(m->enemyLifeBarPool(), nullptr);
    EXPECT_EQ(m->enemyLifeBarPool()->prefab(), m->resourceLoader()->enemyLifeBarPrefab());
    // The pool is filled during set-up, so its full size is there before any enemy has been hit.
    EXPECT_EQ(static_cast<int>(m->enemyLifeBarPool()->pooledObjs().size()), StageManager::kEnemyLifeBarPoolSize);
    EXPECT_NE(m->collectionIconProvider(), nullptr);
    if (c.street) {
        ASSERT_EQ(Count<FitStreetLoopManager>(), 1);
        // The cast also checks that the street uses a FieldLoopManager, whose active parts are
        // looked at next.
        auto* loop = dynamic_cast<FieldLoopManager*>(_world->FindObjectOfType<FitStreetLoopManager>()->loopManager());
        ASSERT_NE(loop, nullptr);
        EXPECT_GE(loop->activeParts().size(), 2u) << "the start part and a loop part are placed";
        // A street has no goal to check, so a check meant for all stages has to go above this
        // branch.
        return;
    }
    EXPECT_GT(Count<EventSwitchGameOver>(), 0) << "the pits have game-over switches";
    EXPECT_EQ(Count<GoalFTSimple>(), 1);
    EXPECT_TRUE(m->existGoalFT());
    EXPECT_EQ(Count<EventSwitchGoalFitFailure>(), 1);
    EXPECT_GT(Count<EnemyCat>(), 0);
    EXPECT_GT(Count<EnemyCrow>(), 0);
    ASSERT_NE(m->shotTargetManager(), nullptr);
    // A count above zero means that the targets reported themselves to the manager while the stage
    // was set up.
    EXPECT_GT(m->shotTargetManager()->totalFitTargetNum(), 0) << "the shot targets are registered";
    // The goal figure stands at the far end, past every enemy and coin.
    const float goalX = _world->FindObjectOfType<GoalFTSimple>()->transform().position().x;
    EXPECT_GT(goalX, 300.0f);
    for (const ItemCoin* coin : _world->FindObjectsOfType<ItemCoin>()) {
        // Compared coin by coin, so a single coin placed beyond the goal fails the test.
        EXPECT_LT(coin->transform().position().x, goalX);
    }
}

INSTANTIATE_TEST_SUITE_P(EventStages, StageScenesTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             // The scene name becomes the test name; gtest wants these unique and
                             // made of letters, digits and underscores, so a scene can be listed
                             // only once.
                             return std::string(ToSceneName(info.param.scene));
                         });

}  // namespace

namespace {

// Play on the event stages with the real player and camera.
class StagePlayTest : public StageScenesTest {
protected:
    // Records what the stage plays once a test attaches it; as a fixture member it outlives the
    // world, even if a test stops before detaching it.
    engine::RecordingAudioSink _sink;
    void TearDown() override {
        if (_root) {
            // The world goes first because the stage holds the data root by plain pointer; only
            // then is the root disposed and the save folder set back.
            StageScenesTest::TearDown();
            _root->Dispose();
            _root.reset();
            engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
            return;
        }
        StageScenesTest::TearDown();
    }
    // The game's own data root over an empty save, as the KIV top hands it on:
    // the stage's masters (the enemies' rows among them) come from it.
    IBackendDataRoot* GameDataRoot() {
        // Set before the data root is made, so that it starts on the empty temporary save and not
        // on the user's.
        engine::SaveStorage::Shared().SetFolder(_save.path());
        _root = std::make_unique<LarderDataBase>("user-1");
        _root->HandleInitial();
        // The fixture keeps ownership, and the pointer is good until TearDown.
        return _root.get();
    }

private:
    engine::ScopedTempFolder _save{"pom-stage-play-save"};
    std::unique_ptr<LarderDataBase> _root;
};

// A TEST_F has no parameter, so the stage is taken from kStages and GetParam must not be called
// here.
TEST_F(StagePlayTest, AJumpThatMeetsAPitWallFallsOut) {
    // Stage 1's first pit runs from x 24 to 26; its far wall stands from y -4 to 0.
    StageManager* m = StartToGame(kStages[0]);
    ASSERT_NE(m, nullptr);
    Player* p = _world->FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    // The stage reaches its Game state before Pom can be moved about, so this waits for his Normal
    // state for up to 15 seconds.
    for (int i = 0; i < 900 && p->state() != Player::OwnerState::Normal; ++i) _world->Tick();
    ASSERT_EQ(p->state(), Player::OwnerState::Normal);
    int landings = 0;
    // Subscribed before Pom is put into the pit, so a landing on any tick after that would be
    // counted.
    auto sub = p->onLanding().Subscribe([&](engine::Collider2D*) { ++landings; });
    // In the pit below its far wall's top, as after a jump that came short.
    p->SetPosition({25.5f, -1.5f});
    bool hitWall = false;
    auto wall = p->onHitWall().Subscribe([&](engine::Collider2D*) { hitWall = true; });
    // Ends as soon as the fall is recognised, with 4 seconds as the limit.
    for (int i = 0; i < 240 && p->state() != Player::OwnerState::DownNaraku; ++i) _world->Tick();
    EXPECT_TRUE(hitWall);
    EXPECT_EQ(landings, 0) << "the wall is not a floor";
    EXPECT_EQ(p->state(), Player::OwnerState::DownNaraku);
    // The far wall begins at x 26, so a smaller x shows that Pom was not pushed through it.
    EXPECT_LT(p->position().x, 26.0f);
}

TEST_F(StagePlayTest, InMachoTheIntroCameraHandsOverAndTheCameraFollowsPom) {
    StageManager* m = StartToGame(kStages[1]);  // stage 2, Macho
    ASSERT_NE(m, nullptr);
    GameCameraController* cam = m->camController();
    ASSERT_NE(cam, nullptr);
    Player* p = _world->FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    // The intro camera has its own state; the checks start only when the camera has gone over to
    // Default.
    for (int i = 0; i < 900 && cam->state() != GameCameraController::OwnerState::Default; ++i) _world->Tick();
    ASSERT_EQ(cam->state(), GameCameraController::OwnerState::Default);
    ASSERT_NE(p->camFollowPoint(), nullptr) << "the stage authors Pom's follow point";
    const float startX = cam->camLookAt().x;
    for (int i = 0; i < 240; ++i) {
        _world->Tick();
        const engine::Vector3 vp = engine::Camera::main()->WorldToViewportPoint(p->position());
        // Viewport x runs from 0 at the left edge to 1 at the right. The assertion sits inside the
        // loop, so the test stops at the first frame in which Pom is out of view.
        ASSERT_GE(vp.x, 0.0f) << "frame " << i;
        ASSERT_LE(vp.x, 1.0f) << "frame " << i;
    }
    // Moving 5 units within 240 ticks rules out a camera that sees Pom but stands still.
    EXPECT_GT(cam->camLookAt().x, startX + 5.0f) << "the look-at point runs with Pom";
    // The look-at point may trail or lead the follow point a little, so 4 units of difference are
    // allowed.
    EXPECT_NEAR(cam->camLookAt().x, p->camFollowPosition().x, 4.0f);
}

TEST_F(StagePlayTest, ABiribiriDischargeHurtsACatByTheDamageRuleAndDefeatsItAtZero) {
    // Uses the game's data root, because the cat's life and defence come from its masters.
    StageManager* m = StartToGame({GameScenes::StageMap01_00UP, PlayerType::Biribiri, false}, GameDataRoot());
    ASSERT_NE(m, nullptr) << LogText();
    Player* p = _world->FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    // Waits for Pom to stand on the ground as well, as the Normal state alone can be reached in
    // the air.
    for (int i = 0; i < 900 && !(p->state() == Player::OwnerState::Normal && p->isLanding()); ++i) _world->Tick();
    ASSERT_EQ(p->state(), Player::OwnerState::Normal);
    ASSERT_NE(p->formEffects().biliDischargeAttackCollision.Get(), nullptr) << "the model's discharge collision";
    const PlayerBiliBiliParam* param = p->biliParam();
    ASSERT_NE(param, nullptr);

    // Stage 1's first cat (x 45, box 0.8 wide); Pom stands clear of it, inside the
    // discharge's reach.
    EnemyCat* cat = nullptr;
    // The order of the found objects is not relied on: the cat with the smallest x is taken.
    for (EnemyCat* c : _world->FindObjectsOfType<EnemyCat>()) {
        if (cat == nullptr || c->transform().position().x < cat->transform().position().x) cat = c;
    }
    ASSERT_NE(cat, nullptr);
    const int life = cat->hp();
    ASSERT_GT(life, 0) << LogText();
    std::vector<IEnemy*> downs;
    auto sub = m->gameEvent()->onDownEnemy().Subscribe([&](IEnemy* e) { downs.push_back(e); });
    int discharges = 0;
    // Counts discharges, so that each round below can be shown to have set off exactly one.
    auto sub2 = m->gameEvent()->onDischarge().Subscribe([&](engine::rx::Unit) { ++discharges; });

    // The rule's band for one discharge hit: the spread's both ends, with and
    // without a critical when Pom can crit.
    const PlayerDamageParam& dp = p->damageParam();
    const float rate = DamageCalculator::CalcPlayerAtkRate(dp, nullptr, DamageType::EnemyDamage_Discharge, 0.0f, 0.0f);
    const int defence = cat->enemyParam().defence();
    const float critical = DamageAttackRateDatabase::CriticalAtkRate();
    // A critical is possible through Pom's own rate or because the discharge is the cat's weak
    // point; only then does the upper bound include the critical factor.
    const bool canCrit = dp.criticalRate > 0 || cat->enemyParam().weakPoint() == DamageType::EnemyDamage_Discharge;
    // Lowest possible hit: no critical and the low end of the random spread.
    const int lo = DamageCalculator::ApplySpread(DamageCalculator::ClampBase(1.0f, rate, dp.power, defence),
                                                 DamageCalculator::_DamageAttackRandomRange, false);
    const int hi =
        DamageCalculator::ApplySpread(DamageCalculator::ClampBase(canCrit ? critical : 1.0f, rate, dp.power, defence),
                                      DamageCalculator::_DamageAttackRandomRange, true);
    // Hits are noticed below by a change in life, so a hit worth 0 would go unseen.
    ASSERT_GT(lo, 0);

    // Stops Pom's own running, so that he stays where the test puts him.
    p->SetSystemMovePause(true);
    const float catX = cat->transform().position().x;
    // Repeated before each tick to undo any drift. At 1.5 from the cat's x, Pom is about 1.1 from
    // the near side of a box 0.8 wide centred there.
    auto holdPom = [&] { p->SetPosition({catX - 1.5f, 0.001f}); };
    holdPom();
    _world->Tick();
    auto* input = dynamic_cast<engine::ProgrammaticInputSource*>(_platform->inputSource());
    ASSERT_NE(input, nullptr);
    const engine::Vector2 actionHalf{300.0f, 400.0f};

    // One full charge, released: the life lost to each hit while the discharge lasts.
    int hp = life;
    // Returns the life lost per tick in which the cat's life changed. The last known life is kept
    // outside, so the next round goes on from it.
    auto discharge = [&] {
        std::vector<int> hits;
        input->Press(1, actionHalf);
        // The wait before charging begins, the time to complete the first charge and a margin of
        // 0.1 seconds.
        const float hold = param->beginChargeWaitTime() + param->GetChargeCompleteTime(1) + 0.1f;
        // Seconds become ticks at 60 a second, plus 2 for rounding: a hold of 1.5 seconds gives 92
        // ticks.
        for (int i = 0; i < static_cast<int>(hold * 60.0f) + 2; ++i) {
            holdPom();
            _world->Tick();
        }
        input->Release(1, actionHalf);
        // Runs a few ticks beyond the discharge so that a hit on its last frame is still seen.
        for (int i = 0; i < static_cast<int>(param->dischargeTime() * 60.0f) + 4; ++i) {
            holdPom();
            _world->Tick();
            if (cat->hp() != hp) hits.push_back(hp - cat->hp());
            hp = cat->hp();
        }
        return hits;
    };

    // Charged at until it is down; each hit takes the rule's amount.
    std::vector<int> hits;
    // Four rounds at most, so a cat that never goes down fails the check after the loop instead of
    // looping on.
    for (int round = 0; round < 4 && !cat->dead(); ++round) {
        const std::vector<int> got = discharge();
        // Stops at once if a charge did not go off, as the hit list would then say nothing about
        // the damage rule.
        ASSERT_EQ(discharges, round + 1);
        ASSERT_FALSE(got.empty()) << "the discharge reaches the cat";
        hits.insert(hits.end(), got.begin(), got.end());
    }
    int lost = 0;
    for (int d : hits) {
        EXPECT_GE(d, lo);
        EXPECT_LE(d, hi);
        lost += d;
    }
    // The single hits must add up to the whole loss, so no damage went by unrecorded.
    EXPECT_EQ(cat->hp(), life - lost);
    EXPECT_TRUE(cat->dead()) << hits.size() << " hits, life left " << cat->hp();
    EXPECT_LE(cat->hp(), 0);
    // Exactly one report, and for this very cat.
    ASSERT_EQ(downs, std::vector<IEnemy*>{cat});

    // A downed cat takes no further hit and is not downed twice.
    EXPECT_TRUE(discharge().empty());
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(p->state(), Player::OwnerState::Normal) << "the discharge does not hurt Pom";
}

TEST_F(StagePlayTest, EnemyLifeBarsComeFromThePoolMadeAtSetUpTenAtMost) {
    StageManager* m = StartToGame(kStages[0]);
    ASSERT_NE(m, nullptr);
    engine::GameObject* anchor = _world->CreateGameObject("Anchor");
    anchor->transform().SetPosition({10.0f, 1.0f, 0.0f});
    // Pooled bars exist all the time, so the active ones are counted and not the objects.
    auto shown = [&] {
        int n = 0;
        for (EnemyLifeBar* b : _world->FindObjectsOfType<EnemyLifeBar>()) n += b->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(shown(), 0);
    // One request more than the pool can serve, to see what happens when it is empty.
    for (int i = 0; i < StageManager::kEnemyLifeBarPoolSize + 1; ++i) m->ShowEnemyLifeBar(&anchor->transform(), 0.5f);
    EXPECT_EQ(shown(), StageManager::kEnemyLifeBarPoolSize) << "an eleventh bar shows nothing";
    EXPECT_EQ(static_cast<int>(m->enemyLifeBarPool()->pooledObjs().size()), StageManager::kEnemyLifeBarPoolSize)
        << "and the pool makes no further copy";
    // Each bar returns to the pool when its display ends.
    for (int i = 0; i < 300 && shown() > 0; ++i) _world->Tick();
    EXPECT_EQ(shown(), 0);
    // The enemies reach the same pool through their stage.
    ASSERT_NE(EnemyStage::Current(), nullptr);
    EnemyStage::Current()->ShowEnemyLifeBar(&anchor->transform(), 0.5f);
    EXPECT_EQ(shown(), 1);
    // The size is unchanged, so the new bar is one that came back and not a fresh copy.
    EXPECT_EQ(static_cast<int>(m->enemyLifeBarPool()->pooledObjs().size()), StageManager::kEnemyLifeBarPoolSize);
}

TEST_F(StagePlayTest, TheStagesCoinLauncherAndTweenCoinsRunInPlay) {
    StageManager* m = StartToGame(kStages[0]);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(Count<CoinAutoLocator>(), 0) << "coin rows carry their marker";
    for (const ItemCoin* coin : _world->FindObjectsOfType<ItemCoin>()) {
        EXPECT_NE(dynamic_cast<const PlayerPathSnapable*>(coin), nullptr);
    }
    // Attached to the world's audio so that the effect at the end of the test can be found by its
    // id.
    WorldAudio::Of(*_world).SetSink(&_sink);
    // Pom stays at the start, clear of the coins.
    Player* pom = _world->FindObjectOfType<Player>();
    ASSERT_NE(pom, nullptr);
    for (int i = 0; i < 900 && pom->state() != Player::OwnerState::Normal; ++i) _world->Tick();
    // Keeps Pom from running into the coins, which would credit them and upset the count further
    // down.
    pom->SetSystemMovePause(true);
    pom->SetPosition({0.0f, 0.001f});

    // The launcher near the start: each launched coin steps 0.2 along +x per frame,
    // however long the frame, and goes once it leaves the view.
    auto* launcher = _world->FindObjectOfType<OkahikiCoin>();
    ASSERT_NE(launcher, nullptr);
    // A disabled launcher could not shoot, so this separates a failed template from a failed
    // launch.
    ASSERT_TRUE(launcher->enabled()) << "its coin template loads";
    engine::GameObject* model = launcher->modelTransform();
    ASSERT_NE(model, nullptr);
    launcher->ShotCoin();
    // Launched coins become children of the model, which lets the test count those in flight.
    ASSERT_EQ(model->transform().childCount(), 1);
    engine::Transform* coin = model->transform().GetChild(0);
    const float x0 = coin->position().x;
    EXPECT_FLOAT_EQ(x0, model->transform().position().x);
    _world->Tick(1.0 / 60.0);
    _world->Tick(1.0 / 30.0);
    // Two ticks of different length give two equal steps, 0.4 in all with steps of 0.2; motion by
    // elapsed time would give unequal ones.
    EXPECT_NEAR(coin->position().x - x0, 2 * OkahikiCoin::kStepPerFrame, 1e-4f);
    for (int i = 0; i < 600 && model->transform().childCount() > 0; ++i) _world->Tick();
    EXPECT_EQ(model->transform().childCount(), 0) << "a coin out of view is destroyed";
    // Coins in flight go with the launcher's model when it is hidden.
    launcher->ShotCoin();
    // Two coins in flight, so that hiding the model has to remove more than the first.
    launcher->ShotCoin();
    model->SetActive(false);
    _world->Tick();
    _world->Tick();
    EXPECT_EQ(model->transform().childCount(), 0);

    // A tween coin from the stage's pool: one jump and a bounce, then the bronze
    // effect and back to the pool, having credited nothing.
    PoolableComponent* pool = nullptr;
    for (PoolableComponent* p : _world->FindObjectsOfType<PoolableComponent>()) {
        // Pools are told apart by the type of their prefab, as the world holds others too.
        if (dynamic_cast<SplashKanee*>(p->prefabBehaviour()) != nullptr) pool = p;
    }
    ASSERT_NE(pool, nullptr) << "the stage authors the tween coins' pool";
    auto* tween = pool->Rent<SplashKanee>();
    ASSERT_NE(tween, nullptr);
    ASSERT_NE(SplashKanee::commonFuttobiParam(), nullptr);
    int credited = 0;
    auto sub = m->gameEvent()->onGetCoin().Subscribe([&](int n) { credited += n; });
    // Drops the sounds recorded so far, so the count below covers this one coin.
    _sink.Clear();
    const engine::Vector3 from{12.0f, 3.0f, 0.0f};
    tween->Splash(from);
    const CommonEnemyFuttobiParamObj& p = *SplashKanee::commonFuttobiParam();
    // The bounce repeats the jump scaled by the bound ratio: a jump of 1 second and a ratio of 0.5
    // take 1.5 seconds, or 90 ticks.
    const float longest = p.coinJumpDurationMax() * (1.0f + p.boundRatio());
    int frames = 0;
    while (tween->isRented() && frames < 600) {
        _world->Tick();
        ++frames;
    }
    EXPECT_FALSE(tween->isRented());
    EXPECT_FALSE(tween->gameObject().activeSelf());
    // A few ticks of slack at either end cover rounding and the frames on which the coin starts
    // and returns.
    EXPECT_LE(frames, static_cast<int>(longest * 60.0f) + 3);
    EXPECT_GE(frames, static_cast<int>(p.coinJumpDurationMin() * (1.0f + p.boundRatio()) * 60.0f) - 3);
    // Read after the coin has gone back to the pool, so it relies on the pool leaving the
    // transform where the flight ended.
    const engine::Vector3 d = tween->transform().position() - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Distance and end height grow by the same factor as the time: a jump of 2 with a ratio of 0.5
    // ends 3 away.
    const float k = 1.0f + p.boundRatio();
    EXPECT_GE(flat, p.coinJumpDistMin() * k - 1e-3f);
    EXPECT_LE(flat, p.coinJumpDistMax() * k + 1e-3f);
    // The height has no random range, so it is checked for an exact value, unlike the flat
    // distance.
    EXPECT_NEAR(d.y, p.coinJumpEndOfsY() * k, 1e-3f);
    int effects = 0;
    for (const auto& e : _sink.events()) {
        const bool started = e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent;
        // Only the first symbol of the coin effects counts.
        effects += started && e.id == CoinEffectManager::SESymbols[0] ? 1 : 0;
    }
    EXPECT_EQ(effects, 1) << "the bronze coin's effect";
    EXPECT_EQ(credited, 0);
    // Taken off again so that nothing is recorded while the stage is torn down.
    WorldAudio::Of(*_world).SetSink(nullptr);
}

TEST_F(StagePlayTest, TwoShotFitsInARowOnStage3CountOnPomsCombo) {
    StageManager* m = StartToGame(kStages[2]);  // stage 3, Normal
    ASSERT_NE(m, nullptr);
    Player* pom = _world->FindObjectOfType<Player>();
    ASSERT_NE(pom, nullptr);
    // Shots are to be made from the ground, so a landed Pom is waited for.
    for (int i = 0; i < 900 && !(pom->state() == Player::OwnerState::Normal && pom->isLanding()); ++i) _world->Tick();
    ASSERT_EQ(pom->state(), Player::OwnerState::Normal);
    const FitComboManager* combo = pom->fitComboManager();
    ASSERT_NE(combo, nullptr);
    WorldAudio::Of(*_world).SetSink(&_sink);
    std::vector<int> happies;
    // Keeps the amounts in the order they were granted, to be matched with the fits one by one.
    auto sub = m->gameEvent()->onGetHappy().Subscribe([&](int h) { happies.push_back(h); });
    auto* input = dynamic_cast<engine::ProgrammaticInputSource*>(_platform->inputSource());
    ASSERT_NE(input, nullptr);
    const engine::Vector2 actionHalf{300.0f, 400.0f};
    pom->SetSystemMovePause(true);

    // The targets standing at ground height in the second row, each shot from the
    // ground.
    std::vector<ShotTargetBase*> targets;
    for (const float x : {220.5f, 225.5f}) {
        ShotTargetBase* best = nullptr;
        for (ShotTargetBase* t : _world->FindObjectsOfType<ShotTargetBase>()) {
            // Targets are known by their x alone, with a small tolerance for float error.
            if (std::fabs(t->transform().position().x - x) < 0.01f) best = t;
        }
        ASSERT_NE(best, nullptr) << x;
        targets.push_back(best);
    }
    // The target stands 3.5 ahead of Pom, where the cursor range locks on to it.
    const float lead = 3.5f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ShotTargetBase* t = targets[i];
        // Pom is held in place for three ticks, so that the cursor has time to find the target
        // from there.
        for (int k = 0; k < 3; ++k) {
            pom->SetPosition({t->transform().position().x - lead, 0.001f});
            _world->Tick();
        }
        input->Press(2, actionHalf);
        // The button is held for two ticks and then let go, which shoots without a long hold.
        _world->Tick(2, -1.0);
        input->Release(2, actionHalf);
        // The shot has up to 1.5 seconds to reach the target, and the loop ends on the fit.
        for (int k = 0; k < 90 && !t->isFitAlready(); ++k) _world->Tick();
        // A miss ends the test here, because the combo count would no longer mean two fits in a
        // row.
        ASSERT_TRUE(t->isFitAlready()) << "target " << i;
    }
    ASSERT_EQ(combo->curComboNum(), 2);
    ASSERT_EQ(happies.size(), 2u);
    // The combo counts from 1 and the lists from 0, hence the c - 1.
    for (int c = 1; c <= 2; ++c) {
        const int base = targets[static_cast<std::size_t>(c - 1)]->happyAmount();
        // The target's amount times the rate for that combo step, rounded to nearest: 10 at a rate
        // of 1.25 is 12.5 and gives 13.
        EXPECT_EQ(happies[static_cast<std::size_t>(c - 1)],
                  static_cast<int>(std::lround(static_cast<double>(base) * combo->GetHappyRate(c))))
            << "fit " << c;
    }
    std::vector<std::string> fits;
    for (const auto& e : _sink.events()) {
        // Missing counts as well, because the test is about which sound was asked for and not
        // whether it could be heard.
        const bool started =
            e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing;
        // Narrows the record to the shot's fit sound and the numbered combo sounds, so other
        // effects of the stage do not disturb the order.
        if (started && (e.id == "SE_POM_CMN_KedamaShotFit" || e.id.starts_with("SE_POM_Fit0"))) fits.push_back(e.id);
    }
    // The first fit has the plain sound and the second the one numbered 02, so the sound follows
    // the combo count.
    EXPECT_EQ(fits, (std::vector<std::string>{"SE_POM_CMN_KedamaShotFit", "SE_POM_Fit02"}));
    // The best combo is kept on Pom apart from the running count checked above.
    EXPECT_EQ(pom->maxKedamaShotCombo(), 2);
    WorldAudio::Of(*_world).SetSink(nullptr);
}

}  // namespace
