/*
 * Loads the StageUI scene into a fresh world for each test and checks how the HUD reacts to the
 * calls that feed it. The fixture finds the manager by its tag and reaches the common controls
 * through it. Tests push values in, then step the world, because counters, gauge tweens, animator
 * states and the final fade advance with its ticks. Results are read back from labels, fills,
 * active flags and state names. Timed checks count 60 ticks as one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "engine/anim/animator.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/level/stage_service_components.h"
#include "tests/support/game_assets.h"

namespace {

using StageType = StageUIManager::StageType;

class StageHudTest : public ::testing::Test {
protected:
    // Component types and the animator loader are registered before the scene loads, since loading
    // has to create those components. A failed ASSERT here keeps the test body from running, so
    // tests can use hud and ui without checking them.
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        auto& registry = engine::ComponentRegistry::Main();
        RegisterGameComponents(registry);
        InstallAnimatorControllerLoader();
        ASSERT_NE(scenes.LoadSceneNow("StageUI", engine::LoadSceneMode::Additive), nullptr);
        engine::GameObject* root = world.FindWithTag(StageUIManager::TAG);
        ASSERT_NE(root, nullptr);
        hud = root->GetComponent<StageUIManager>();
        ASSERT_NE(hud, nullptr);
        ui = hud->commonUI();
        ASSERT_NE(ui, nullptr);
        world.Tick();  // Start of every HUD part
    }
    // The counter's label and the life gauge's parts, found by name in the scene.
    engine::GameObject* Find(const char* path) {
        // Paths are relative to the HUD root's transform, as in "CommonUI/LifeGauge/DiffGauge".
        engine::Transform* t = hud->transform().Find(path);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    std::string Label(const char* path) { return Find(path)->GetComponent<engine::ui::Text>()->text(); }
    StageUIScoreText* Counter(const char* path) { return Find(path)->GetComponent<StageUIScoreText>(); }
    void Seconds(float s) {
        // Rounded to the nearest whole frame: 0.25 s is 15 ticks and 0.24 s (14.4) is 14.
        const int frames = static_cast<int>(std::lround(s * 60.0f));
        for (int i = 0; i < frames; ++i) world.Tick();
    }

    // Member order matters: the log capture is built first and destroyed last, so it covers the
    // world's whole life, and the scene manager needs the world to exist before it.
    engine::ScopedLogCapture logs;
    engine::World world;
    engine::SceneManager scenes{world};
    StageUIManager* hud = nullptr;
    StageUIController* ui = nullptr;
};

// Covers the wiring of the scene, the start text's visibility and the panel and animator state
// chosen for each stage type.
TEST_F(StageHudTest, TheSceneWiresEveryPartAndPlaysTheStageTypeState) {
    EXPECT_NE(hud->normalStageUI(), nullptr);
    EXPECT_NE(hud->fitStreetUI(), nullptr);
    EXPECT_NE(hud->bossStageUI(), nullptr);
    EXPECT_NE(hud->canvasGroup(), nullptr);
    EXPECT_NE(ui->uiAnmController(), nullptr);
    EXPECT_NE(hud->normalStageUI()->uiAnmController(), nullptr);
    ASSERT_NE(hud->startText(), nullptr);
    EXPECT_FALSE(hud->startText()->activeSelf()) << "hidden before the first frame";
    hud->ShowStartText();
    EXPECT_TRUE(hud->startText()->activeSelf());
    EXPECT_EQ(Label("CommonUI/HappyAmount"), "0");

    auto* animator = hud->GetComponent<engine::Animator>();
    // The type is a plain int so that the table can hold values outside the enum, such as 7 and
    // -1; both must fall back to the regular state. Fit appears twice to prove that the HUD can
    // switch back from another type.
    struct Case {
        int type;
        const char* state;
    } cases[] = {{1, "StageType_Fit"}, {2, "StageType_Boss"}, {0, "StageType_Regular"}, {1, "StageType_Fit"},
                 {7, "StageType_Regular"}, {-1, "StageType_Regular"}};
    for (const Case& c : cases) {
        hud->Initialize(static_cast<StageType>(c.type));
        // Play is followed by one tick before the current state name is read.
        world.Tick();
        EXPECT_EQ(animator->GetCurrentStateName(0), c.state) << c.type;
        // Only the type's panel shows: the endless run's figures would sit over the common ones.
        EXPECT_EQ(hud->fitStreetUI()->activeSelf(), c.type == 1) << c.type;
        EXPECT_EQ(hud->bossStageUI()->activeSelf(), c.type == 2) << c.type;
        EXPECT_EQ(hud->normalStageUI()->gameObject().activeSelf(), c.type != 1 && c.type != 2) << c.type;
    }
    // Initialize logs a line starting with this name when the animator is missing, so an empty
    // result proves the reference was set.
    EXPECT_FALSE(logs.Contains("StageUIManager")) << "no missing part reported";
}

TEST_F(StageHudTest, TheCountUpRunsInScaledTimeAndARepeatedValueDoesNotRestartIt) {
    StageUIScoreText* happy = Counter("CommonUI/HappyAmount");
    ui->OnHappyChanged(100);  // 0.5 s count
    // Half of the 0.5 s count, so about 50 of 100; the tolerance leaves room for a frame of
    // difference.
    Seconds(0.25f);
    const float half = happy->curValue();
    EXPECT_NEAR(half, 50.0f, 2.0f);
    // The label shows the floor of the running value, not the rounded one.
    EXPECT_EQ(Label("CommonUI/HappyAmount"), std::to_string(static_cast<int>(std::floor(half))));

    ui->OnHappyChanged(100);  // the same value again
    world.Tick();
    EXPECT_GT(happy->curValue(), half) << "the count goes on instead of starting over";
    // 15 ticks before the repeat, one after it and 14 here make 30, exactly the 0.5 s of the first
    // count. A restarted count would still be busy.
    Seconds(0.24f);
    EXPECT_FALSE(happy->isBusy()) << "it ends when the first count would have ended";
    EXPECT_EQ(Label("CommonUI/HappyAmount"), "100");

    // A new value counts on from the value shown; a paused clock holds it.
    ui->OnHappyChanged(200);
    // Six ticks of a 30-tick count from 100 to 200 should show about 120.
    Seconds(0.1f);
    const float shown = happy->curValue();
    EXPECT_GT(shown, 100.0f);
    world.clock().SetPaused(true);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(happy->curValue(), shown);
    world.clock().SetPaused(false);
    // The 36 ticks are more than the rest of the count needs, so it must end on the target.
    Seconds(0.6f);
    EXPECT_EQ(Label("CommonUI/HappyAmount"), "200");

    // Setting the value already shown starts nothing.
    ui->OnCoinChanged(0);
    EXPECT_FALSE(Counter("CommonUI/KaneeAmount")->isBusy());
}

// A trace line belongs to a change of the count handed in, not to the frames of the animation or
// to a repeated call.
TEST_F(StageHudTest, EachNewCountIsTracedOnceAndNotWhileItCountsUp) {
    std::vector<std::string> trace;
    // The sink captures the local vector by reference, so it is removed below before the vector
    // goes out of scope.
    engine::Trace::SetSink([&](std::string_view line) {
        // Drop the frame prefix "[00012] ".
        trace.emplace_back(line.substr(line.find(']') + 2));
    });
    ui->OnCoinChanged(0);  // the count shown already
    ui->OnCoinChanged(3);
    ui->OnCoinChanged(3);
    ui->OnHappyChanged(300);
    Seconds(1.0f);
    ui->OnHappyChanged(300);
    // The reset also clears the remembered counts, which is why coin 3 is traced a second time.
    ui->InitializeUIInfo({});
    ui->OnCoinChanged(3);  // new again after the reset to 0
    engine::Trace::SetSink(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"hud: coins 3", "hud: happy 300", "hud: coins 3"}));
}

// Follows both bars through a fall, an equal value, an interrupted change and a maximum of 0.
TEST_F(StageHudTest, TheLifeGaugeFollowsTheRatioAndAZeroMaximumShowsEmpty) {
    int initialized = 0;
    ui->onUIInitialized().Subscribe([&](engine::rx::Unit) { ++initialized; }).AddTo(ui->disposables());
    auto* gauge = Find("CommonUI/LifeGauge")->GetComponent<StageUILifeGauge>();
    auto* color = Find("CommonUI/LifeGauge/DiffGauge")->GetComponent<engine::Animator>();

    ui->InitializeUIInfo({4, PlayerType::Macho});
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(ui->maxLife(), 4);
    // Life 2 of 4 sets a target of 0.5.
    ui->OnLifeChanged(2);  // 0.25 s bar, the difference bar waits 0.5 s then follows in 0.25 s
    world.Tick();
    EXPECT_EQ(color->GetCurrentStateName(0), "Damage");
    // With the tick above this is 19 frames, about 0.32 s: the main bar has arrived and the
    // difference bar is still waiting.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(gauge->gaugeFill(), 0.5f);
    EXPECT_FLOAT_EQ(gauge->diffGaugeFill(), 1.0f) << "the difference holds the old fill";
    // Now about 0.92 s in, past the 0.75 s that the difference bar needs for its wait and move.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(gauge->diffGaugeFill(), 0.5f);

    ui->OnLifeChanged(2);  // equal counts as cure
    world.Tick();
    EXPECT_EQ(color->GetCurrentStateName(0), "Cure");
    Seconds(0.5f);
    ui->OnLifeChanged(1);
    Seconds(0.1f);
    // The fill is on its way from 0.5 down to 0.25, so the new target of 0.75 lies above it and
    // counts as a rise.
    ui->OnLifeChanged(3);  // a new ratio mid-animation starts from the fill shown
    world.Tick();
    EXPECT_EQ(color->GetCurrentStateName(0), "Cure");
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(gauge->gaugeFill(), 0.75f);

    ui->InitializeUIInfo({0, PlayerType::Normal});
    EXPECT_EQ(initialized, 2);
    // Zero life over a zero maximum would be 0 / 0, which is NaN in floating point; the controller
    // passes 0 instead.
    ui->OnLifeChanged(0);
    Seconds(1.0f);
    EXPECT_FALSE(std::isnan(gauge->gaugeFill()));
    EXPECT_FLOAT_EQ(gauge->gaugeFill(), 0.0f);
    EXPECT_FLOAT_EQ(gauge->diffGaugeFill(), 0.0f);
}

// Jump and the other action trade sides when the layout is reversed, and a change of layout clears
// both buttons.
TEST_F(StageHudTest, TheJumpButtonIsTheRightOneUnlessTheLayoutIsReversed) {
    auto* left = Find("CommonUI/LeftActionButton")->GetComponent<StageUIActionButton>();
    auto* right = Find("CommonUI/RightActionButton")->GetComponent<StageUIActionButton>();
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        // Both buttons are lit first, so that finding them inactive after the layout call proves
        // that it cleared them.
        ui->OnJumpActionInputStatusChanged(true);
        ui->OnKeActionInputStatusChanged(true);
        ui->SetInputLayoutReverse(reverse);
        EXPECT_FALSE(left->inputActive());
        EXPECT_FALSE(right->inputActive());
        StageUIActionButton* jump = reverse ? left : right;
        StageUIActionButton* ke = reverse ? right : left;
        EXPECT_EQ(ui->_jumpActionButton(), jump);
        EXPECT_EQ(ui->_keActionButton(), ke);
        ui->OnJumpActionInputStatusChanged(true);
        EXPECT_TRUE(jump->inputActive());
        EXPECT_FALSE(ke->inputActive());
        // The two looks must be opposite, so each is checked on its own.
        EXPECT_TRUE(jump->transform().Find("On")->gameObject().activeSelf());
        EXPECT_FALSE(jump->transform().Find("Off")->gameObject().activeSelf());
    }
}

TEST_F(StageHudTest, GoalProgressAndTheRideFitStateFollowTheStage) {
    NormalStageUIView* goal = hud->normalStageUI();
    auto* fill = Find("NormalStageUI/GoalGauge")->GetComponent<engine::ui::Image>();
    auto* icon = Find("NormalStageUI/Icon")->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.03f) << "t = 0 before the first frame";
    // The scene's limits are 0.03 to 0.97 for the fill and -280 to 280 for x. The middle gives 0.5
    // and 0, while 3 and -1 clamp to the ends.
    struct Case {
        float t, fill, x;
    } cases[] = {{0.5f, 0.5f, 0.0f}, {1.0f, 0.97f, 280.0f}, {3.0f, 0.97f, 280.0f}, {-1.0f, 0.03f, -280.0f}};
    for (const Case& c : cases) {
        goal->SetGoalT(c.t);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.t;
        EXPECT_FLOAT_EQ(icon->anchoredPosition().x, c.x) << c.t;
        EXPECT_FLOAT_EQ(icon->anchoredPosition().y, 0.0f);
    }

    // A local dispatcher stands alone here, so the events can be raised without a running stage.
    GameEventDispatcher hub;
    StageUIAnimationController* anm = ui->uiAnmController();
    anm->SubscribeEvent(hub);
    auto* animator = anm->GetComponent<engine::Animator>();
    hub.OnNextMiddleFit();
    // The parameter changes inside the event call, but the state name is read only after a tick.
    EXPECT_EQ(animator->GetInteger(StageUIAnimationController::STATE_ID_PARAM), 1);
    world.Tick();
    EXPECT_EQ(animator->GetCurrentStateName(0), "MiddleFit");
    hub.OnNextRleaseMiddleFit();
    EXPECT_EQ(animator->GetInteger(StageUIAnimationController::STATE_ID_PARAM), 0);

    // The whole HUD fades out.
    hud->Disappear();
    // Slightly longer than the default fade of 0.5 s.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(hud->canvasGroup()->alpha(), 0.0f);
}

}  // namespace
