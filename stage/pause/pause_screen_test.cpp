#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "foundation/ui/ui_utility.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/level/stage_service_components.h"
#include "stage/pause/pause_ui_data_model.h"
#include "stage/pause/pause_ui_manager.h"
#include "tests/support/game_assets.h"

namespace {

// What a stage's play state does with the pause screen: the back key opens it and
// pauses the world clock; a resume report un-pauses; a quit report is recorded.
struct StageDouble {
    // Keeps references to the manager and the model inside the subscription, so both must outlive
    // the bag or its Clear.
    void Attach(engine::World& w, TouchInput& touch, PauseUIManager& pause, const IPauseUIDataModel& model) {
        world = &w;
        touch.onPressBackButton()
            .Subscribe([this, &pause, &model](engine::rx::Unit) {
                // The key also reaches the pause screen itself while the window is open; without
                // this test it would open the window a second time.
                if (visible) return;
                pause.Entry(model);
                Pause(true);
                visible = true;
            })
            .AddTo(bag);
        pause.isFinished()
            .Subscribe([this](bool exit) {
                reports.push_back(exit);
                if (exit) return;  // the stage leaves; the clock stays paused until the scene change
                Pause(false);
                visible = false;
            })
            .AddTo(bag);
    }
    // The clock and the dispatcher's pause value change together, and the tests check both.
    void Pause(bool p) {
        world->clock().SetPaused(p);
        hub.SetPause(p);
    }
    engine::World* world = nullptr;
    GameEventDispatcher hub;
    bool visible = false;
    std::vector<bool> reports;
    // Declared last, so it is destroyed first and no callback can reach the members above once
    // they are gone.
    engine::rx::DisposeBag bag;
};

// An episode with two stages that differ in id and type; the tests expect only st09 to close the
// window before a quit.
MstEpisodeData Episode() {
    MstEpisodeData::StageDictionary stages;
    engine::Json normal = {{"_stageId", "st01"}, {"_type", 1}};
    engine::Json street = {{"_stageId", "st09"}, {"_type", 3}};
    MstEpisodeData::StageData a, b;
    engine::SerializationContext ctx;
    std::string error;
    EXPECT_TRUE(engine::ReadValue(ctx, normal, a, error)) << error;
    EXPECT_TRUE(engine::ReadValue(ctx, street, b, error)) << error;
    stages.Add("st01", a);
    stages.Add("st09", b);
    return MstEpisodeData("ep01", std::move(stages), {});
}

class PauseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        auto& registry = engine::ComponentRegistry::Main();
        RegisterGameComponents(registry);
        InstallAnimatorControllerLoader();
        engine::Platform::SetCurrent(&platform);
        InputBlockCanvas::OnGameStart();
        ASSERT_NE(InputBlockCanvas::blockingCanvas(), nullptr);
        // Set to true so that a restored setting can be told from the false the view starts with.
        platform.SetMultiTouchEnabled(true);  // as during play

        touch = world.CreateGameObject("Root")->AddComponent<TouchInput>();
        // Both scenes must be loaded before the lookups below can find their views.
        ASSERT_NE(scenes.LoadSceneNow("PauseBaseUI", engine::LoadSceneMode::Additive), nullptr);
        ASSERT_NE(scenes.LoadSceneNow("PauseUIManager", engine::LoadSceneMode::Additive), nullptr);
        pause = UIUtility::GetUIViewFromScene<PauseUIManager>(GameScenes::PauseUIManager);
        ASSERT_NE(pause, nullptr);
        view = UIUtility::GetUIViewFromScene<PauseBaseUIView>(GameScenes::PauseBaseUI);
        ASSERT_NE(view, nullptr);
        world.Tick();
    }
    void TearDown() override {
        // A test that neither opens nor prepares the window may end with no blocker, so its life
        // is checked before it is used.
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The platform is a member of this fixture, so the global pointer is cleared before it
        // dies.
        engine::Platform::SetCurrent(nullptr);
    }
    // The model is made first because Attach captures it by reference. Call this once per test: a
    // second call would free the model that the first subscription still uses.
    void Start(const char* stageId) {
        model = std::make_unique<PauseUIDataModel>(stageId, &episode);
        stage.Attach(world, *touch, *pause, *model);
    }
    // One poll with no touches and the back key pressed; no frame runs, so a check right after it
    // sees the immediate effect.
    void Back() { touch->Poll({}, true); }
    void Frames(int n) { world.RunFrames(n); }
    int blocks() { return InputBlockCanvas::Instance()->counter(); }
    // The page poses are read from the animator's layer at index 1.
    std::string Page() { return std::string(view->animator()->GetCurrentStateName(1)); }

    engine::ScopedLogCapture logs;
    engine::HeadlessPlatform platform{engine::PlatformConfig{}};
    engine::World world;
    engine::SceneManager scenes{world};
    TouchInput* touch = nullptr;
    PauseUIManager* pause = nullptr;
    PauseBaseUIView* view = nullptr;
    // Declared before the model, which is given its address.
    MstEpisodeData episode = Episode();
    std::unique_ptr<PauseUIDataModel> model;
    // Destroyed before the model, the view and the world that its callbacks refer to.
    StageDouble stage;
};

TEST_F(PauseScreenTest, TheModelForcesTheCloseOnlyOnAnEndlessRun) {
    EXPECT_FALSE(PauseUIDataModel("st01", &episode).isForceClose());
    EXPECT_TRUE(PauseUIDataModel("st09", &episode).isForceClose());
    // Without an episode the model logs the lack, does not force a close and gives an empty entry
    // record.
    PauseUIDataModel none("st01", nullptr);
    EXPECT_FALSE(none.isForceClose());
    EXPECT_TRUE(logs.Contains("no episode master data"));
    EXPECT_TRUE(none.pauseEntryInfo().titleText().empty());
    EXPECT_TRUE(none.pauseEntryInfo().missionDatas().empty());
    EXPECT_EQ(PauseUIManager::AdditiveUIViewScenes(), (std::vector<GameScenes>{GameScenes::PauseBaseUI}));
}

TEST_F(PauseScreenTest, BackOpensThePausedWindowAndCloseCancelOrBackResumeOnlyAfterOff) {
    Start("st01");
    EXPECT_FALSE(view->isShown()) << "hidden until opened";
    enum class Way { Close, Cancel, Back };
    // All three ways run on the same window, so the second and third passes also show that it can
    // be reopened.
    for (Way way : {Way::Close, Way::Cancel, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        Back();
        EXPECT_TRUE(view->isShown());
        EXPECT_TRUE(world.clock().paused());
        EXPECT_TRUE(stage.hub.pause().value());
        EXPECT_FALSE(platform.multiTouchEnabled()) << "single touch while the window shows";
        // One block is held while the window enters, and it is gone once the 20 frames below have
        // run.
        EXPECT_EQ(blocks(), 1);
        Back();  // during "On": blocked, so nothing happens
        Frames(20);  // "On" runs in unscaled time while the clock is paused
        EXPECT_EQ(blocks(), 0);
        EXPECT_EQ(Page(), "Pose_1");

        // Reports pile up over the passes: 0, 1 and 2 at this point, so each pass must add exactly
        // one.
        const std::size_t before = stage.reports.size();
        if (way == Way::Close) view->closeButton()->Press();
        // Cancel on the confirmation page closes the whole window and resumes, just as close does.
        if (way == Way::Cancel) {
            view->quitButton()->Press();
            Frames(2);
            EXPECT_EQ(Page(), "Pose_2");
            view->cancelButton()->Press();
        }
        if (way == Way::Back) Back();
        EXPECT_TRUE(platform.multiTouchEnabled()) << "restored at Exit";
        EXPECT_EQ(stage.reports.size(), before) << "nothing reported before Off has played";
        EXPECT_TRUE(world.clock().paused());
        // Five frames are still inside the leaving animation; the 20 after them, 25 in all, take
        // it past its end.
        Frames(5);
        EXPECT_EQ(stage.reports.size(), before);
        Frames(20);
        ASSERT_EQ(stage.reports.size(), before + 1);
        EXPECT_FALSE(stage.reports.back());
        EXPECT_FALSE(world.clock().paused());
        EXPECT_FALSE(stage.hub.pause().value());
        EXPECT_FALSE(view->isShown());
        EXPECT_EQ(blocks(), 0);
    }
}

// Prepare (the stage's start) makes the input blocker ahead and opens or binds
// nothing; the window then opens and reports as it does unprepared.
TEST_F(PauseScreenTest, PrepareMakesTheBlockerAheadAndOpensNothing) {
    Start("st01");
    // Attaching the stage only subscribes, so no blocker exists yet and Prepare must be what makes
    // it.
    EXPECT_FALSE(InputBlockCanvas::IsAlive());
    pause->Prepare(*model);
    EXPECT_TRUE(InputBlockCanvas::IsAlive());
    // Binding is left to the first Entry.
    EXPECT_FALSE(pause->binded());
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(blocks(), 0);
    Back();
    EXPECT_TRUE(view->isShown());
    EXPECT_EQ(blocks(), 1);
    Frames(20);
    view->closeButton()->Press();
    Frames(25);
    EXPECT_EQ(stage.reports, (std::vector<bool>{false}));
    EXPECT_FALSE(view->isShown());
}

TEST_F(PauseScreenTest, TheBackKeyWhileTheWindowIsHiddenIsIgnored) {
    // Bind the presenter once, then close the window.
    Start("st01");
    Back();
    Frames(20);
    view->closeButton()->Press();
    Frames(20);
    ASSERT_EQ(stage.reports, (std::vector<bool>{false}));
    ASSERT_FALSE(view->isShown());

    // The key during play reaches the presenter while the window is hidden (here no
    // stage listens to it): no Exit, so no input block that would never be released.
    stage.bag.Clear();
    // Had the stage kept its subscription, its visible flag would be false again and this key
    // would reopen the window.
    Back();
    Frames(30);
    EXPECT_EQ(blocks(), 0);
    EXPECT_FALSE(InputBlockCanvas::Instance()->IsBlock());
    EXPECT_EQ(stage.reports.size(), 1u);
    EXPECT_FALSE(view->isShown());
}

TEST_F(PauseScreenTest, DecideOnANormalStageReportsQuitAtOnceWithTheWindowOpen) {
    Start("st01");
    Back();
    Frames(20);
    view->quitButton()->Press();
    Frames(2);
    view->decideButton()->Press();
    EXPECT_EQ(stage.reports, (std::vector<bool>{true}));
    // Longer than the 20 to 25 frames in which the window closes elsewhere, so a window still
    // shown means that leaving never began.
    Frames(30);
    EXPECT_TRUE(view->isShown()) << "the window stays while the stage leaves";
    EXPECT_TRUE(world.clock().paused());
    // Multi-touch comes back only in Exit, which a normal quit does not call.
    EXPECT_FALSE(platform.multiTouchEnabled());
}

TEST_F(PauseScreenTest, DecideOnAnEndlessRunClosesTheWindowFirstThenReportsQuit) {
    Start("st09");
    Back();
    Frames(20);
    view->quitButton()->Press();
    Frames(2);
    view->decideButton()->Press();
    // Multi-touch is back while no report has come: Exit has started and the quit waits for the
    // animation to end.
    EXPECT_TRUE(stage.reports.empty());
    EXPECT_TRUE(platform.multiTouchEnabled());
    Frames(25);
    EXPECT_EQ(stage.reports, (std::vector<bool>{true}));
    EXPECT_FALSE(view->isShown());
    EXPECT_TRUE(world.clock().paused()) << "a quit keeps the pause until the scene change";
}

TEST_F(PauseScreenTest, OnlyTheShownPagesButtonsAreActive) {
    // The pages' buttons overlap: a hidden page's button would take the tap.
    auto shown = [this] {
        // In the order close, quit, decide, cancel. Activity in the hierarchy also needs the
        // window itself to be active, so a closed window would give four times false.
        return std::vector<bool>{view->closeButton()->gameObject().activeInHierarchy(),
                                 view->quitButton()->gameObject().activeInHierarchy(),
                                 view->decideButton()->gameObject().activeInHierarchy(),
                                 view->cancelButton()->gameObject().activeInHierarchy()};
    };
    const std::vector<bool> first{true, true, false, false};
    const std::vector<bool> confirmation{false, false, true, true};
    Start("st01");
    Back();
    Frames(20);
    EXPECT_EQ(shown(), first);
    view->quitButton()->Press();
    // Checked without running a frame: the buttons switch together with the trigger and do not
    // wait for the page animation.
    EXPECT_EQ(shown(), confirmation);
    view->cancelButton()->Press();
    Frames(20);
    Back();
    // Also checked before any frame, so the reset has to come from Entry itself.
    EXPECT_EQ(shown(), first) << "reopened on the first page";
    view->quitButton()->Press();
    // Called directly, because the cancel button closes the window instead of turning back to the
    // first page.
    view->Return();
    EXPECT_EQ(shown(), first);
}

TEST_F(PauseScreenTest, ReopeningReusesTheBindingAndStartsOnTheFirstPage) {
    Start("st01");
    Back();
    Frames(20);
    view->quitButton()->Press();
    Frames(2);
    view->cancelButton()->Press();
    Frames(20);
    ASSERT_EQ(stage.reports.size(), 1u);
    EXPECT_TRUE(pause->binded());
    Back();
    Frames(20);
    EXPECT_EQ(Page(), "Pose_1");
    view->closeButton()->Press();
    Frames(20);
    // A second binding made on reopening would report the second close twice, giving three entries
    // here instead of two.
    EXPECT_EQ(stage.reports, (std::vector<bool>{false, false})) << "one report per close, not one per binding";
}

}  // namespace
