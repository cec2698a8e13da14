// The goal of a stage with the real player, run headless: the stage scene
// assets/Test/Scenes/GoalRoad.json (a floor from x = -10 to 60, a gap after it)
// with the goal figure of Game/Prefab/Stage/Goal/GoalFT_Yoichi standing at x = 40.
// The switches, the treasure box, the blob shadow, test rides and a cat are placed
// from their templates once the stage runs.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_until.h"
#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "player/fit/fit_combo_manager.h"
#include "actions/goal_fit/goal_fit_registration.h"
#include "player/goal_fit/goal_ft_param.h"
#include "actions/goal_fit/goal_ft_simple.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/enemy_registration.h"
#include "enemies/field/enemy_cat.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/startup_components.h"
#include "player/aim/player_cursor.h"
#include "player/collision/player_collision.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/coin/stage_object_components.h"
#include "stage/manager/stage_manager.h"
#include "stage/shadow/marukage.h"
#include "stage/shadow/marukage_param.h"
#include "tests/objects/test_ride.h"

namespace {

namespace fs = std::filesystem;
using objects_test::TestRide;
using Stage = StageManager::OwnerState;
using PomState = Player::OwnerState;

// The goal stands 20 units before the floor's end, which leaves room behind it for the
// passing-failure switch.
constexpr float kGoalX = 40.0f;
constexpr float kFloorEndX = 60.0f;
const char* const kSwitches = "Game/Prefab/Stage/EventSwitch/";
// The episode the shipped enemy table has rows for.
const char* const kEnemyEpisode = "episodeKIVRelease";

// The real assets, the road as the stage scene (the goal template placed in it)
// and a test ride whose player collision counts as the rider's body.
std::string StageRoot() {
    // Owns the temporary asset folder and deletes it when the process ends; the error_code
    // overload keeps a failed delete from throwing out of the destructor.
    struct Copy {
        std::string path;
        ~Copy() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    // A local static, so the copy is made once per process and later SetUp calls reuse it.
    static const Copy copy{[] {
        const fs::path src(POM_SOURCE_DIR);
        // The process id keeps test processes running side by side out of each other's folder.
        const fs::path dir = fs::path(::testing::TempDir()) / ("pom_goal_road_assets_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir);
        fs::copy(src / "assets", dir, fs::copy_options::recursive);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(src / "assets/Test/Scenes/GoalRoad.json"));
        const fs::path goalFile = src / "assets/Game/Prefab/Stage/Goal/GoalFT_Yoichi.json";
        nlohmann::json goal = nlohmann::json::parse(std::ifstream(goalFile));
        // Only the position in the parsed copy is changed; the goal template on disk stays as it
        // is.
        goal["transform"]["position"] = {kGoalX, 0.0f, 0.0f};
        scene.push_back(goal);
        // Written under a regular stage map's name, so the ordinary scene loading in StartRoad
        // picks up the road.
        std::ofstream(dir / "Scenes" / "StageMap01_00.json") << scene.dump(1);
        // The stream below does not create folders, so this one has to exist first.
        fs::create_directories(dir / "Test" / "GoalRoad");
        // The numbers 11, 21 and 30 in the ride's fields refer to the ids of the two evaluators
        // and of the PlayerCol object further down. PlayerCol starts inactive.
        std::ofstream(dir / "Test" / "GoalRoad" / "Ride.json") << R"({
  "name": "Ride", "tag": "MiddleFT", "layer": 9,
  "components": [{"type": "TestRide", "fields": {"_success": 11, "_failure": 21, "_playerCol": 30, "_score": 100}}],
  "children": [
    {"name": "SuccessEvaluator", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "BoxCollider2D", "fields": {"_isTrigger": true, "_size": [1, 0.5]}},
                    {"type": "RideFitEvaluator", "id": 11, "fields": {"_forSuccess": true, "_onlyPlayerBody": true}}]},
    {"name": "FailureEvaluator", "transform": {"position": [-3, 0.5, 0]},
     "components": [{"type": "BoxCollider2D", "fields": {"_isTrigger": true, "_size": [1, 1]}},
                    {"type": "RideFitEvaluator", "id": 21, "fields": {"_forSuccess": false, "_onlyPlayerBody": true}}]},
    {"name": "PlayerCol", "id": 30, "active": false, "transform": {"position": [0, 1, 0]},
     "components": [{"type": "Rigidbody2D", "fields": {"_bodyType": 1}},
                    {"type": "BoxCollider2D", "fields": {"_isTrigger": true, "_size": [1, 1]}},
                    {"type": "PlayerCollision"}]}
  ]
})";
        return dir.string();
    }()};
    return copy.path;
}

// The rate of the fit combo table for a combo (the last step at or below it).
float ComboRate(const PomDefaultParamObj& param, int combo) {
    float rate = 1.0f;
    for (const auto& step : param.fitComboParam()) {
        // The last match wins, so the steps must be in rising order. With steps at 1 and 3, a
        // combo of 2 gets the rate of step 1; a combo below the first step keeps 1.0.
        if (step._comboNum <= combo) rate = step._happyRate;
    }
    return rate;
}

class GoalRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        // The test ride is not one of the game's components, so it is registered separately.
        reg.Register<TestRide>("TestRide");
        InstallAnimatorControllerLoader();
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(StageRoot());
        // Assets cached under another root would otherwise be served in place of the copy's.
        engine::Resources::ClearCache();
        // Preferences go to a temporary folder, so the tests neither read nor change the user's
        // own.
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        engine::Platform::SetCurrent(_platform.get());
        // The loader keeps static state that would carry over from the previous world.
        SceneLoader::Reset();
        world = std::make_unique<engine::World>();
        _scenes = std::make_unique<engine::SceneManager>(*world);
        // The scene the run starts from, and the one the game-over test expects to come back to.
        world->SetActiveScene(world->CreateScene("KIV_TopUIManager"));
        WorldAudio::Of(*world).SetSink(&sink);
    }
    // Also called by hand between the cases of a test, so it resets every field a run changes. The
    // order matters: the subscriptions capture this fixture, the scene manager refers to the
    // world, and the world's enemies use the master table, so each goes before what it depends on.
    void TearDown() override {
        _subs.Clear();
        _scenes.reset();
        world.reset();
        _enemyMaster.reset();
        sink.Clear();
        SceneLoader::Reset();
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        // Undoes the slow loading that one test switches on, even if that test stopped early.
        engine::Resources::SetAsyncFrames(1);
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
        manager = nullptr;
        pom = nullptr;
        goal = nullptr;
        param = nullptr;
        fitGoals = 0;
        fitTime = 0.0;
        happies.clear();
        downs.clear();
        damages.clear();
        gameOvers = 0;
        episode = "episode01";
        lifeOverride = 0;
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        // The default limit of 600 frames is ten seconds of game time at 60 frames a second.
        return test_support::RunUntil(*world, pred, maxFrames);
    }
    bool InStage(Stage s) const {
        StageManager* m = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
        // The state may be read only once the manager has one, so the checks go from left to
        // right.
        return m != nullptr && m->hasOwnerState() && m->ownerState() == s;
    }

    // Boots the road for Normal Pom in `episode` (with `lifeOverride` lives when set)
    // and runs it until Pom runs in its Normal state. onFrame sees every boot frame.
    template <class F>
    void StartRoad(F onFrame) {
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam button;
        // A failed ASSERT leaves only this function, not the test. Up to the player lookup it
        // leaves pom null, which is why callers check pom right after StartRoad.
        ASSERT_TRUE(forms != nullptr && forms->TryGet(PlayerType::Normal, button));
        if (lifeOverride > 0) {
            // Rebuilds the parameters with a new life and copies the rest from the form.
            button = PomButtonParam(lifeOverride, button.power(), button.defence(), button.normalMoveSpdRate(),
                                    button.jumpMoveSpdRate(), button.happyRate(), button.kaneeRate(),
                                    button.specialActionRate());
        }
        StageManager::LoadScene(std::make_unique<StageBootInfo>(PlayerType::Normal, button, episode, "stage01", 0,
                                                                nullptr, nullptr, GameScenes::MapBaseUI, std::nullopt),
                                GameScenes::StageMap01_00);
        ASSERT_TRUE(RunUntil(
            [&] {
                // Called before the check, so the callback also sees the frame on which the boot
                // completes.
                onFrame();
                // The Game state alone is not enough: the scene transition may still be running.
                return InStage(Stage::Game) && !SceneLoader::IsTransitionRunning();
            },
            900));
        // Looked up only now, as the stage scene with its player and goal did not exist before the
        // boot.
        manager = StageManager::Instance();
        pom = world->FindObjectOfType<Player>();
        goal = world->FindObjectOfType<GoalFTSimple>();
        ASSERT_NE(pom, nullptr);
        ASSERT_NE(goal, nullptr);
        param = pom->defaultParam();
        ASSERT_NE(param, nullptr);
        GameEventDispatcher* hub = manager->gameEvent();
        // Subscribed after the boot, so the counters and lists hold just what happens during play.
        _subs.Add(hub->onFitGoal().Subscribe([this](engine::rx::Unit) {
            ++fitGoals;
            fitTime = world->clock().time();
        }));
        _subs.Add(hub->onGetHappy().Subscribe([this](int n) { happies.push_back(n); }));
        _subs.Add(hub->onDownPlayer().Subscribe([this](GameEventDispatcher::DownType d) { downs.push_back(d); }));
        _subs.Add(hub->onGameOver().Subscribe([this](engine::rx::Unit) { ++gameOvers; }));
        _subs.Add(hub->onDamage().Subscribe([this](const DamageEvent& e) { damages.push_back(e); }));
        // Tests move Pom and rely on it running on, so the road counts as started once Pom really
        // moves.
        ASSERT_TRUE(RunUntil([this] { return pom->state() == PomState::Normal && pom->playerMove()->isMoving(); }));
    }
    void StartRoad() {
        StartRoad([] {});
    }

    // What the field enemies need before the road boots: the sound banks, the damage
    // rates and the shipped enemy table (the road has no data root).
    void ArmEnemies() {
        // Must be called before StartRoad, which reads the episode set here.
        SoundResourceManager::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        _enemyMaster = std::make_unique<MstEnemyData>(asset->enemyDict);
        // The stage gets a plain pointer; the fixture owns the table and frees it after the world.
        EnemyStage::Of(*world).SetEnemyMaster(_enemyMaster.get());
        episode = kEnemyEpisode;
    }
    // Fits Pom onto a test ride placed at x: Pom, running on, falls into its success side.
    TestRide* FitRide(float x) {
        engine::GameObject* o = Place("Test/GoalRoad/Ride", {x, 0, 0});
        TestRide* ride = o != nullptr ? o->GetComponent<TestRide>() : nullptr;
        // ASSERT cannot be used in a function that returns a value, so this is an EXPECT followed
        // by an early return.
        EXPECT_NE(ride, nullptr);
        if (ride == nullptr) return nullptr;
        // Starts 1.4 units before the ride and 2 above the ground, so the forward run and the fall
        // meet at the success trigger. For a ride at x = 16 that is x = 14.6.
        pom->SetPosition({x - 1.4f, 2.0f});
        EXPECT_TRUE(RunUntil([this] { return pom->state() == PomState::RideFit; }, 120));
        return ride;
    }

    engine::GameObject* Place(const std::string& path, engine::Vector3 pos) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        // This advances the whole stage by one frame, so Pom moves on a little as well.
        world->Tick();  // its Start
        return o;
    }
    // The clock time of the first start of this music; negative when none started.
    double MusicStart(const std::string& id) const {
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Music && e.id == id) return e.time;
        }
        return -1.0;
    }
    bool BodySimulated() const { return pom->GetComponent<engine::Rigidbody2D>()->simulated(); }
    // Null when the figure has no loader or no wig yet, so it can be called at any point after the
    // boot.
    const engine::Transform* WigParent() const {
        const engine::GameObject* wig = goal->ftResLoader() != nullptr ? goal->ftResLoader()->wigObj() : nullptr;
        return wig != nullptr ? wig->transform().parent() : nullptr;
    }

    engine::RecordingAudioSink sink;  // outlives the world
    std::unique_ptr<engine::World> world;
    StageManager* manager = nullptr;
    Player* pom = nullptr;
    GoalFTSimple* goal = nullptr;
    const PomDefaultParamObj* param = nullptr;
    int fitGoals = 0;
    double fitTime = 0.0;
    std::vector<int> happies;
    std::vector<GameEventDispatcher::DownType> downs;
    std::vector<DamageEvent> damages;
    int gameOvers = 0;
    std::string episode = "episode01";
    int lifeOverride = 0;  // the form's life when 0
    engine::ScopedLogCapture logs;

private:
    engine::ScopedTempFolder _prefs{"pom-goal-road"};
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::string _previousRoot;
    std::unique_ptr<MstEnemyData> _enemyMaster;
    engine::rx::DisposeBag _subs;
};

TEST_F(GoalRoadTest, PomTakesATreasureRidesAndFallsOntoTheGoalWhichEndsTheStage) {
    // Slow loads: the stage's initialisation has to wait for the figure's wig.
    engine::Resources::SetAsyncFrames(10);
    bool wigPendingInInitialize = false;
    bool wigReadyAtPlay = false;
    bool sawGame = false;
    StartRoad([&] {
        const auto* g = world->FindObjectOfType<GoalFTSimple>();
        const GoalFTPrefabLoader* res = g != nullptr ? g->ftResLoader() : nullptr;
        // The load must be seen pending during Initialize at least once; otherwise the test would
        // not show that the stage waits for it.
        if (InStage(Stage::Initialize) && res != nullptr && res->loading()) wigPendingInInitialize = true;
        // Judged on the first Game frame alone, since a wig finished later would come too late.
        if (InStage(Stage::Game) && !sawGame) {
            sawGame = true;
            wigReadyAtPlay =
                res != nullptr && !res->loading() && res->wigObj() != nullptr && !res->wigObj()->activeSelf();
        }
    });
    // The boot is over; assets placed from here on load at normal speed.
    engine::Resources::SetAsyncFrames(1);
    ASSERT_NE(pom, nullptr);
    EXPECT_TRUE(wigPendingInInitialize);
    EXPECT_TRUE(wigReadyAtPlay) << "the hidden wig is built before play";
    EXPECT_EQ(goal->ftResLoader()->wigPath(), "Game/Prefab/PomjModel/Wig/Wig_Normal_Yoichi");
    EXPECT_EQ(manager->goalFT(), static_cast<IGoalFT*>(goal));
    // Pom must still be short of the box placed at x = 8, or it could not pick it up.
    ASSERT_LT(pom->position().x, 6.0f);

    // A treasure box on the way counts.
    Place(std::string(kSwitches) + "EventSwitchTreasureBox", {8, 0.5f, 0});
    // The box adds itself to the total in its first frame, which Place has already run.
    EXPECT_EQ(manager->totalOtakaraNum(), 1);
    ASSERT_TRUE(RunUntil([this] { return pom->position().x > 9.0f; }));
    EXPECT_EQ(manager->getOtakaraNum(), 1);

    // The test ride at x = 16: Pom, running on, falls into its success side and is fitted.
    engine::GameObject* rideObj = Place("Test/GoalRoad/Ride", {16, 0, 0});
    auto* ride = rideObj->GetComponent<TestRide>();
    ASSERT_NE(ride, nullptr);
    pom->SetPosition({14.6f, 2.0f});
    ASSERT_TRUE(RunUntil([this] { return pom->state() == PomState::RideFit; }, 120));
    EXPECT_TRUE(ride->isFitAlready());
    // The ride's score is 100 and this is the first fit, so the amount is 100 times the rate for a
    // combo of 1, rounded.
    EXPECT_EQ(happies, std::vector<int>{static_cast<int>(std::lround(100 * ComboRate(*param, 1)))});
    EXPECT_FALSE(BodySimulated()) << "the ride takes Pom's collision over";

    // RideFit keeps Pom on the ride: it carries Pom on its foot.
    const engine::Vector3 at = pom->position();
    world->Tick(30, -1.0);
    EXPECT_EQ(pom->state(), PomState::RideFit);
    // Thirty frames are half a second, so the ride has carried Pom by half its speed; 0.05 allows
    // for frame rounding.
    EXPECT_NEAR(pom->position().x, at.x + ride->speed * 0.5f, 0.05f);
    EXPECT_NEAR(pom->position().y, 1.0f, 1e-4f);

    // The cancel switch meets the ride's player collision: the ride lets Pom off and
    // its Normal answer sends Pom back to the run.
    const engine::Vector3 col = rideObj->transform().Find("PlayerCol")->position();
    Place(std::string(kSwitches) + "EventSwitchCancelRideFit", col);
    ASSERT_TRUE(RunUntil([this] { return pom->state() == PomState::Normal; }, 5));
    EXPECT_EQ(ride->state, TestRide::State::Left);
    EXPECT_TRUE(BodySimulated());
    EXPECT_TRUE(pom->isJumping()) << "the rider jumps off";
    // Pom has to be back on the ground before running on to the goal.
    ASSERT_TRUE(RunUntil([this] { return pom->isLanding(); }, 240));

    // A fit in between (a shot): the goal becomes the third fit of the combo.
    pom->fitComboManager()->AddCombo();
    ASSERT_TRUE(RunUntil([this] { return pom->position().x > kGoalX - 4.0f; }, 600));
    EXPECT_EQ(fitGoals, 0) << "running through the figure is no fit";
    pom->SetPosition({kGoalX - 1.1f, 3.0f});  // Pom, running on, falls onto the head
    ASSERT_TRUE(RunUntil([this] { return fitGoals > 0; }, 120));
    const GoalFTParam* tuning = GoalFTParam::Current();
    ASSERT_NE(tuning, nullptr);
    // Exactly two entries: the ride and the goal. The combo added by hand pays nothing itself.
    ASSERT_EQ(happies.size(), 2u);
    EXPECT_EQ(happies[1], static_cast<int>(std::lround(tuning->justFitScore() * ComboRate(*param, 3))));
    // If the rate for 3 were 1, the score check above could not tell whether the combo was
    // applied.
    EXPECT_NE(ComboRate(*param, 3), 1.0f);
    EXPECT_EQ(pom->state(), PomState::GoalFit);
    EXPECT_TRUE(InStage(Stage::GoalFit));
    EXPECT_EQ(WigParent(), goal->transform().Find("Locator/Normal"));
    // No start has been recorded yet: MusicStart returns -1 until then.
    EXPECT_LT(MusicStart("BGM_StageClear"), 0.0);

    // The clear music one second after the fit, then the result.
    ASSERT_TRUE(RunUntil([this] { return MusicStart("BGM_StageClear") >= 0.0; }, 120));
    // One second, give or take a frame and a half.
    EXPECT_NEAR(world->clock().time() - fitTime, 1.0, 1.5 / 60.0);
    EXPECT_TRUE(InStage(Stage::GoalFit));
    ASSERT_TRUE(RunUntil([this] { return InStage(Stage::Result); }, 300));
    EXPECT_EQ(fitGoals, 1) << "one fit";
    const StageMissionResult* result = manager->missionResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isClear());
    EXPECT_TRUE(result->isCompleteTreasure());
    // The combo added by hand raised the rate but does not count as a successful fit.
    EXPECT_EQ(result->fitSuccessCount(), 2) << "the ride and the goal";
}

TEST_F(GoalRoadTest, AGoalFitFailureSwitchEndsInAnOffCentreFit) {
    struct Case {
        const char* name;
        float switchX;
        PomState failureState;
        const char* locator;  // where the off-centre fit puts the wig
    };
    // The hit switch stands 5 units before the goal, the passing one 2 units behind it, so in the
    // second case Pom first runs through the figure. The off-centre fits then land on opposite
    // sides.
    const Case cases[] = {
        {"EventSwitchGoalFitFailure_Hit", kGoalX - 5.0f, PomState::GoalFitHitFailure, "LocatorZureLeft/Normal"},
        {"EventSwitchGoalFitFailure_Passing", kGoalX + 2.0f, PomState::GoalFitPassingFailure,
         "LocatorZureRight/Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRoad();
        ASSERT_NE(pom, nullptr);
        Place(std::string(kSwitches) + c.name, {c.switchX, 1, 0});
        // Six units ahead of the switch: x = 29 for the hit case and x = 36 for the passing one.
        pom->SetPosition({c.switchX - 6.0f, 0.0f});
        bool sawFailure = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The failure state is over by the time the fit is reported, so it has to be noted
                // along the way.
                sawFailure = sawFailure || pom->state() == c.failureState;
                return fitGoals > 0;
            },
            1200));
        EXPECT_TRUE(sawFailure);
        const GoalFTParam* tuning = GoalFTParam::Current();
        ASSERT_NE(tuning, nullptr);
        // The off-centre score at a combo of 1, as no other fit came before it.
        const int zure = static_cast<int>(std::lround(tuning->zureFitScore() * ComboRate(*param, 1)));
        EXPECT_EQ(happies, std::vector<int>{zure});
        EXPECT_EQ(WigParent(), goal->transform().Find(c.locator));
        EXPECT_EQ(pom->state(), PomState::GoalFit);
        EXPECT_TRUE(InStage(Stage::GoalFit));
        // A few more frames, to show that the fit is not reported again.
        world->Tick(10, -1.0);
        EXPECT_EQ(fitGoals, 1);
        // Each case needs a fresh world. The SetUp after the last case is matched by the TearDown
        // the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(GoalRoadTest, TheShadowFollowsTheFieldAndTheFallSwitchEndsTheGame) {
    StartRoad();
    ASSERT_NE(pom, nullptr);
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Stage/Shadow/Marukage");
    ASSERT_NE(t, nullptr);
    engine::Instantiate(*t, &pom->transform());
    // Gives the shadow time to start and to find the floor before it is checked.
    world->Tick(2, -1.0);
    Marukage* shadow = pom->gameObject().GetComponentInChildren<Marukage>(true);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->param(), nullptr);
    // The floor lies at y = 0, so the shadow's expected height is the offset itself.
    const float groundY = shadow->param()->groundOfsY();
    auto expectOnFloorBelowPom = [&] {
        EXPECT_TRUE(shadow->gameObject().activeSelf());
        EXPECT_NEAR(shadow->transform().position().x, pom->position().x, 0.25f);
        // Compared with the floor and not with Pom, so the same check holds during a jump.
        EXPECT_NEAR(shadow->transform().position().y, groundY, 1e-3f);
    };
    expectOnFloorBelowPom();

    // In a jump the shadow stays on the floor below Pom.
    ASSERT_TRUE(pom->TryJump());
    ASSERT_TRUE(RunUntil([this] { return pom->position().y > 1.0f; }, 120));
    expectOnFloorBelowPom();
    ASSERT_TRUE(RunUntil([this] { return pom->isLanding(); }, 240));

    // Over the gap there is nothing below: hidden. Then the fall switch downs Pom
    // before the fall-out depth, and the down ends the game.
    Place(std::string(kSwitches) + "EventSwitchGameOver", {kFloorEndX + 2.5f, -1, 0});
    // Five units before the edge, on the floor, so Pom runs off it by itself.
    pom->SetPosition({kFloorEndX - 5.0f, 0.0f});
    ASSERT_TRUE(RunUntil([this] { return pom->position().x > kFloorEndX + 0.5f; }, 240));
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    // Pom is past the edge but not yet down, so the shadow was hidden by the gap and not by the
    // down.
    EXPECT_TRUE(downs.empty());
    ASSERT_TRUE(RunUntil([this] { return !downs.empty(); }, 120));
    EXPECT_EQ(downs, std::vector<GameEventDispatcher::DownType>{GameEventDispatcher::DownType::Naraku});
    EXPECT_GT(pom->position().y, param->narakuY());
    EXPECT_TRUE(pom->isDead());
    ASSERT_TRUE(RunUntil([this] { return gameOvers > 0; }, 600));
    // The game over is complete when the stage manager is gone and the starting scene is active
    // again.
    EXPECT_TRUE(RunUntil(
        [this] { return !StageManager::IsAlive() && world->activeScene()->name() == "KIV_TopUIManager"; }, 600));
}

TEST_F(GoalRoadTest, ACatMeetingTheRideHurtsTheRiderAndTheRideLetsPomOffOrDown) {
    struct Case {
        const char* name;
        int life;  // the form's when 0
        bool down;
        PomState after;
    };
    // A life of 0 keeps the form's own value, so the first hit leaves some life; with a life of 1
    // the same hit is the last.
    const Case cases[] = {
        {"life left", 0, false, PomState::Normal},
        {"the last life", 1, true, PomState::DownEnemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, since TearDown drops the enemy table and resets the episode.
        ArmEnemies();
        lifeOverride = c.life;
        StartRoad();
        ASSERT_NE(pom, nullptr);
        TestRide* ride = FitRide(16.0f);
        ASSERT_NE(ride, nullptr);
        // Read after the fit and before the cat appears, as the base for the damage check.
        const int life0 = pom->life();
        ASSERT_FALSE(BodySimulated());

        // The cat stands in the ride's way: it meets the ride's player collision, as
        // Pom's own body takes part in no contact while riding.
        engine::GameObject* catObj = Place("Game/Prefab/Enemy/EnemyCat", {pom->position().x + 3.0f, 0, 0});
        ASSERT_NE(catObj, nullptr);
        const EnemyCat* cat = catObj->GetComponent<EnemyCat>();
        ASSERT_NE(cat, nullptr);
        ASSERT_TRUE(RunUntil([this] { return !damages.empty(); }, 120));
        ASSERT_EQ(damages.size(), 1u);
        EXPECT_EQ(damages[0].type(), DamageEvent::Type::NormalEnemy);
        // Without real damage the life check below would hold even if nothing had happened.
        ASSERT_GT(damages[0].damage(), 0);
        // Life stops at zero: a life of 1 and a damage of 5 give 0, not -4.
        EXPECT_EQ(pom->life(), std::max(0, life0 - damages[0].damage()));
        EXPECT_EQ(pom->life() == 0, c.down);
        EXPECT_EQ(ride->damages, 1) << "the ride takes the hit with Pom";
        EXPECT_EQ(ride->lastDamageDown, c.down);
        EXPECT_EQ(ride->state, TestRide::State::Left);
        // The contact hurts the rider and leaves the cat alive.
        EXPECT_FALSE(cat->dead());

        // Pom leaves the ride a few frames after the hit at most, not in the same step.
        ASSERT_TRUE(RunUntil([&] { return pom->state() == c.after; }, 5));
        EXPECT_EQ(pom->rideFitTarget(), nullptr);
        EXPECT_TRUE(BodySimulated());
        EXPECT_EQ(pom->isDead(), c.down);
        if (c.down) {
            EXPECT_EQ(downs, std::vector<GameEventDispatcher::DownType>{GameEventDispatcher::DownType::EnemyAttack});
        } else {
            EXPECT_TRUE(downs.empty());
            EXPECT_TRUE(pom->isJumping()) << "the rider jumps off";
            // A survivor blinks after the hit.
            EXPECT_TRUE(pom->blink()->isBusy());
        }
        // Half a second more, in which a repeated contact would add a second damage event.
        world->Tick(30, -1.0);
        EXPECT_EQ(damages.size(), 1u) << "one hit";
        TearDown();
        SetUp();
    }
}

TEST_F(GoalRoadTest, TheCameraFollowsTheRidesPointWhileItOverridesAndPomsOwnOtherwise) {
    StartRoad();
    ASSERT_NE(pom, nullptr);
    // Compares each axis separately and labels failures with the phase of the ride.
    auto expectNear = [](engine::Vector3 a, engine::Vector3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    };
    expectNear(pom->camFollowPosition(), pom->position(), "running");

    // A ride that overrides: the camera follows the ride's point as the ride moves.
    engine::GameObject* rideObj = Place("Test/GoalRoad/Ride", {16, 0, 0});
    ASSERT_NE(rideObj, nullptr);
    TestRide* first = rideObj->GetComponent<TestRide>();
    ASSERT_NE(first, nullptr);
    // Set before the fit, so the override holds from the first frame of riding.
    first->overrideCam = true;
    pom->SetPosition({14.6f, 2.0f});
    ASSERT_TRUE(RunUntil([this] { return pom->state() == PomState::RideFit; }, 120));
    world->Tick(10, -1.0);
    const engine::Vector3 ridePoint = rideObj->transform().position() + first->camOffset;
    expectNear(pom->camFollowPosition(), ridePoint, "riding");
    EXPECT_NEAR(ridePoint.x, pom->position().x, 1e-4f);
    // The ride's point shares Pom's x and lies one unit higher, so the height alone proves which
    // point the camera follows.
    EXPECT_NEAR(pom->camFollowPosition().y - pom->position().y, 1.0f, 1e-4f) << "not Pom's own point";

    // Let off, Pom's own point again although the ride still asks to override.
    Place(std::string(kSwitches) + "EventSwitchCancelRideFit", rideObj->transform().Find("PlayerCol")->position());
    ASSERT_TRUE(RunUntil([this] { return pom->state() == PomState::Normal; }, 5));
    EXPECT_TRUE(first->overrideCamFollowPosition());
    expectNear(pom->camFollowPosition(), pom->position(), "after the ride");
    // FitRide places the next ride relative to Pom's position, so the jump off the first one has
    // to end first.
    ASSERT_TRUE(RunUntil([this] { return pom->isLanding(); }, 240));

    // A second ride takes Pom into the ride state again; it does not override.
    TestRide* second = FitRide(pom->position().x + 6.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(pom->rideFitTarget(), second);
    // One payment for each of the two rides.
    EXPECT_EQ(happies.size(), 2u);
    const int moves = second->moves;
    world->Tick(10, -1.0);
    EXPECT_EQ(pom->state(), PomState::RideFit);
    // Ten frames and ten moves: the ride is moved exactly once a frame, even on Pom's second time
    // in the ride state.
    EXPECT_EQ(second->moves, moves + 10);
    EXPECT_NEAR(pom->position().x, second->footPos().x, 1e-4f);
    expectNear(pom->camFollowPosition(), pom->position(), "a ride that does not override");
}

}  // namespace
