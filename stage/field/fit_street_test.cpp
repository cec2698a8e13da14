/*
 * Checks the speed ratios, the speed table, the HUD formatting and whole endless runs. The first
 * tests call single classes directly. The later ones share a fixture that builds a small world
 * with a camera, a looping field, a model and a HUD, then moves a fake runner and ticks one frame
 * at a time. Damage and game over are sent through the fixture's own event hub, so the manager is
 * exercised through the same streams it subscribes to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/field_loop_parts.h"
#include "stage/field/fit_street_loop_manager.h"
#include "stage/field/fit_street_model.h"
#include "stage/field/fit_street_move_spd_ratio.h"
#include "stage/field/fit_street_resource_loader.h"
#include "stage/field/fit_street_speed_param.h"
#include "stage/field/fit_street_ui_presenter.h"
#include "stage/field/fit_street_ui_view.h"
#include "stage/field/i_field_loop_player.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"

namespace {

// The expected values are (base + gain) / default: 6 / 5 = 1.2, then 7 / 5 = 1.4 after 100 units,
// and 8 / 5 = 1.6 once the gain reaches its limit of 2. After damage at 500, reaching 600 counts
// as 100 units again.
TEST(NormalStagePlayerMoveSpdRatio, GrowsWithTheRunSinceTheLastDamageUpToTheLimit) {
    // Default speed 5, the form's base 6; +0.01 per unit, at most +2.
    NormalStagePlayerMoveSpdRatio ratio(5.0f, 6.0f, {2.0f, 0.01f});
    struct Step {
        bool damage;
        float x;
        float expected;
    };
    const Step steps[] = {
        {false, 0.0f, 1.2f},    // base ÷ default
        {false, 100.0f, 1.4f},  // +1 after 100 units
        {false, 500.0f, 1.6f},  // capped at +2 (200 units)
        {true, 500.0f, 1.2f},   // damage: back to base, measured from here
        {false, 400.0f, 1.2f},  // running backwards never lowers it
        {false, 600.0f, 1.4f},
    };
    for (const Step& s : steps) {
        if (s.damage) {
            ratio.OnDamage(s.x);
        } else {
            ratio.Update(s.x);
        }
        EXPECT_FLOAT_EQ(ratio.spdRatio(), s.expected) << "at x " << s.x;
    }
}

// The ratio divides by the default speed, so zero needs a defined result.
TEST(NormalStagePlayerMoveSpdRatio, ADefaultSpeedOfZeroGivesRatioOne) {
    NormalStagePlayerMoveSpdRatio ratio(0.0f, 0.0f, {2.0f, 0.01f});
    ratio.Update(100.0f);
    EXPECT_FLOAT_EQ(ratio.spdRatio(), 1.0f);
}

TEST(FitStreetSpeedParam, SpeedPerLevelAndFormRoundedDownToTens) {
    FitStreetSpeedParam p;
    // 125 isn't a multiple of 10, so the rounding shows even at rate 1.
    p._speedList = {80, 125};
    p._rateMacho = 1.3f;
    p._rateChapu = 2.0f;  // the water form's rate (Bousui)
    p._rateKachi = 0.5f;  // the hard-hair form's rate (Goumou)
    p.PostLoad();
    struct Case {
        int level;
        PlayerType form;
        int expected;
    };
    // Levels 7 and -1 test the clamping to the last and first entry. Goumou at level 1 tests both
    // roundings: 125 * 0.5 = 62.5, floored to 62, then cut to 60.
    const Case cases[] = {
        {0, PlayerType::Normal, 80},   {1, PlayerType::Normal, 120}, {7, PlayerType::Normal, 120},
        {-1, PlayerType::Normal, 80},  {0, PlayerType::Macho, 100},  {0, PlayerType::Bousui, 160},
        {1, PlayerType::Goumou, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetSpeed(c.level, static_cast<int>(c.form)), c.expected)
            << "level " << c.level << " form " << static_cast<int>(c.form);
    }
    // Form 13 is one past the last valid index; the line after it covers the empty list.
    EXPECT_EQ(p.GetSpeed(0, 13), 0);
    EXPECT_EQ(FitStreetSpeedParam{}.GetSpeed(0, 0), 0);
}

TEST(FitStreetUIView, DistanceLabelDropsTheFractionAndPadsToFourDigits) {
    EXPECT_EQ(FitStreetUIView::FormatDistance(12.7f), "0012");
    // Four digits are a minimum width, so longer distances aren't cut.
    EXPECT_EQ(FitStreetUIView::FormatDistance(12345.0f), "12345");
    EXPECT_EQ(FitStreetUIView::FormatDistance(0.0f), "0000");
    EXPECT_STREQ(FitStreetUIView::SpeedTypeTrigger(80), "SpeedType_10kmh");
    EXPECT_STREQ(FitStreetUIView::SpeedTypeTrigger(120), "SpeedType_100kmh");
}

// Stands in for the player with a bare position that tests write directly; a warp changes x alone,
// and it is available at any time.
class FakeRunner final : public IFieldLoopPlayer {
public:
    engine::Vector3 pos;
    engine::Vector3 position() const override { return pos; }
    bool warpAvailable() const override { return true; }
    void Warp(float posX) override { pos.x = posX; }
    PlayerType pomType() const override { return PlayerType::Normal; }
};

class FitStreetRunTest : public ::testing::Test {
protected:
    FitStreetRunTest() {
        engine::GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetAspect(2.0f);

        // Each entry is a start distance, a run ratio and a jump ratio, so at 250 the last level
        // gives 1.5 for running and 1.2 for jumping.
        param._levelData = {{0.0f, 1.0f, 1.0f}, {100.0f, 1.2f, 1.1f}, {200.0f, 1.5f, 1.2f}};
        param._damagePenalty = {-0.5f, 1.0f};
        speed._speedList = {80, 125};
        speed.PostLoad();

        engine::GameObject* root = world.CreateGameObject("FitStreet");
        model = root->AddComponent<FitStreetModel>();
        loader = root->AddComponent<FitStreetResourceLoader>();
        // Handing the table over makes it available from the first frame, without waiting for an
        // asset load.
        loader->SetSpeedParam(&speed);
        manager = root->AddComponent<FitStreetLoopManager>();
        manager->SetParam(&param);
        // Set before the first tick, as Start passes the provider on to the loop manager.
        manager->SetStageProvider([this] { return FieldLoopStage{&hub, &runner, true}; });
        for (const char* name : {"Start", "A", "B"}) {
            engine::GameObject* part = world.CreateGameObject(name, &root->transform());
            auto* p = part->AddComponent<FieldLoopParts>();
            engine::GameObject* end = world.CreateGameObject("End", &part->transform());
            end->transform().SetLocalPosition({20.0f, 0.0f, 0.0f});
            p->SetEndPoint(end);
            // A and B are allowed at all three levels, so the loop has parts to place whichever
            // level the run reaches.
            if (std::string(name) != "Start") p->SetLevels({0, 1, 2});
            if (std::string(name) == "Start") manager->SetStartLoopParts(part);
        }

        engine::GameObject* hud = world.CreateGameObject("FitStreetUI");
        view = hud->AddComponent<FitStreetUIView>();
        distanceText = world.CreateGameObject("Distance", &hud->transform())->AddComponent<engine::ui::Text>();
        normaText = world.CreateGameObject("Norma", &hud->transform())->AddComponent<engine::ui::Text>();
        speedText = world.CreateGameObject("SpeedUp", &hud->transform())->AddComponent<engine::ui::Text>();
        view->SetLabels(distanceText, normaText, speedText);
        model->onSpeedLevelUp().Subscribe([this](int s) { speedUps.push_back(s); }).AddTo(bag);
    }

    // Moves the camera along with the runner, because the field loop works from the camera, then
    // runs exactly one frame.
    void RunTo(float x) {
        runner.pos.x = x;
        camera->transform().SetPosition({x, 0.0f, -10.0f});
        world.Tick();
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    FitStreetParam param;
    FitStreetSpeedParam speed;
    GameEventDispatcher hub;
    FakeRunner runner;
    FitStreetModel* model = nullptr;
    FitStreetResourceLoader* loader = nullptr;
    FitStreetLoopManager* manager = nullptr;
    FitStreetUIView* view = nullptr;
    engine::ui::Text* distanceText = nullptr;
    engine::ui::Text* normaText = nullptr;
    engine::ui::Text* speedText = nullptr;
    std::vector<int> speedUps;
    // Declared after speedUps and so destroyed before it, which ends the subscription while the
    // vector it writes to still exists.
    engine::rx::DisposeBag bag;
};

TEST_F(FitStreetRunTest, AnnouncesEachSpeedUpAndShowsTheDistanceOnTheHud) {
    engine::GameObject* presenterObject = world.CreateGameObject("StageManager");
    auto* presenter = presenterObject->AddComponent<FitStreetUIPresenter>();
    // Binding comes before the quota and the first frame, so the labels receive those changes.
    ASSERT_TRUE(presenter->Bind());
    manager->SetNorma(300);
    EXPECT_EQ(normaText->text(), "300");

    RunTo(12.7f);
    EXPECT_EQ(distanceText->text(), "0012");
    EXPECT_TRUE(speedUps.empty());
    EXPECT_EQ(manager->curSpeedForResult(), 0);  // no level change yet

    RunTo(150.0f);
    // 150 lies in level 1, which reads the first table entry.
    EXPECT_EQ(speedUps, std::vector<int>{80});
    EXPECT_EQ(speedText->text(), "80");
    RunTo(160.0f);
    EXPECT_EQ(speedUps.size(), 1u);  // only on the frame of the change
    RunTo(250.0f);
    EXPECT_EQ(speedUps, (std::vector<int>{80, 120}));
    EXPECT_EQ(speedText->text(), "120");
    EXPECT_EQ(manager->curSpeedForResult(), 120);
    // The limit comes from the last level and the manager's default form, which here matches the
    // runner's, so it equals the speed just reached.
    EXPECT_EQ(manager->limitSpeedForResult(), 120);
    EXPECT_FLOAT_EQ(model->spdLevelT.value(), 1.0f);
    EXPECT_EQ(distanceText->text(), "0250");
}

TEST_F(FitStreetRunTest, DistanceRunsOnAcrossWarpsAndFreezesAtGameOver) {
    // Far enough to trigger a warp: the 2100 units move from the runner's x into the warped total,
    // and 10 more units make 2110.
    RunTo(2100.0f);
    world.Tick();  // the warp frame puts the runner back at 0
    EXPECT_FLOAT_EQ(runner.pos.x, 0.0f);
    EXPECT_FLOAT_EQ(manager->loopManager()->warpDeltaTotal(), 2100.0f);
    RunTo(10.0f);
    EXPECT_FLOAT_EQ(manager->moveDist(), 2110.0f);

    hub.OnNextGameOver();
    // Without the freeze this frame would give 2150.
    RunTo(50.0f);
    EXPECT_FLOAT_EQ(manager->moveDist(), 2110.0f);
}

TEST_F(FitStreetRunTest, RatioFollowsTheLevelAndRecoversFromDamage) {
    // Both ratios listen to the same damage stream but read different level ratios; the rate 1.1
    // applies to the run ratio alone.
    std::unique_ptr<IPlayerMoveSpdRatio> run = manager->CreatePlayerMoveSpdRatioInterface(1.1f, hub.onDamage(), true);
    std::unique_ptr<IPlayerMoveSpdRatio> jump = manager->CreatePlayerMoveSpdRatioInterface(1.0f, hub.onDamage(), false);
    RunTo(250.0f);
    EXPECT_FLOAT_EQ(run->spdRatio(), 1.5f * 1.1f);
    EXPECT_FLOAT_EQ(jump->spdRatio(), 1.2f);

    // Damage: -0.5 at once, back to 1 linearly over 1 s (frames of 1/60 s).
    hub.OnNextDamage(1, DamageEvent::Type::NormalEnemy, nullptr);
    RunTo(250.0f);
    const float dt = world.clock().deltaTime();
    // One frame has already recovered, so the timer stands at 1 - dt rather than 1.
    EXPECT_NEAR(jump->spdRatio(), 1.2f * (1.0f - 0.5f * (1.0f - dt)), 1e-5f);
    // About half the penalty is gone after these frames, so the second hit can be told apart from
    // one that leaves the timer running.
    for (int i = 0; i < 30; ++i) RunTo(250.0f);
    hub.OnNextDamage(1, DamageEvent::Type::Fire, nullptr);  // restarts the timer
    RunTo(250.0f);
    EXPECT_NEAR(jump->spdRatio(), 1.2f * (1.0f - 0.5f * (1.0f - dt)), 1e-5f);
    // 70 frames of 1/60 s exceed the 1 s recovery, which brings the penalty factor back to exactly
    // 1.
    for (int i = 0; i < 70; ++i) RunTo(250.0f);
    EXPECT_FLOAT_EQ(jump->spdRatio(), 1.2f);

    // A ratio that outlives the manager's list stays usable.
    manager->SetEnabled(false);
    // The disabled manager has disposed the subscriptions, so this hit changes nothing, while the
    // level is still read from the manager.
    hub.OnNextDamage(1, DamageEvent::Type::Fire, nullptr);
    EXPECT_FLOAT_EQ(jump->spdRatio(), 1.2f);
}

}  // namespace
