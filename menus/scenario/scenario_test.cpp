/*
 * Runs the scenario screens end to end in a world that advances only when a test ticks it. A test
 * asks a static manager for a scene, runs frames until a condition holds, then checks live objects
 * and the trace lines collected since set-up. The early tests cover which scenario is offered and
 * recorded, the middle ones which scene a symbol loads and how a scenario hands over to the map,
 * and the last follows one timeline from first balloon to end. Asset root, save folder, platform
 * and scenario symbol are process-wide, so the fixture sets them before each test and puts them
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_transition_manager.h"
#include "foundation/scene/screen_transition.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/text_window/text_window_controller.h"
#include "foundation/text_window/text_window_controller_for_timeline.h"
#include "menus/map/map_ui_manager.h"
#include "menus/scenario/scenario_manager.h"
#include "tests/support/game_assets.h"
#include "tests/support/run_until.h"

namespace {

using engine::timeline::PlayableDirector;
using engine::timeline::PlayState;
using TextWindow::TextWindowController;
using BalloonState = TextWindowController::State;

// The game's own managers over the shipped assets, a fresh save folder and a
// headless platform fed touch by touch; the trace is kept.
class ScenarioTest : public ::testing::Test {
protected:
    // The order matters: component types, asset root, save folders and current platform are in
    // place before the world is built and a scene can load. The static resets guard against a
    // symbol or boot episode left by an earlier test in the same process.
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        engine::SaveStorage::Shared().SetFolder(_save.path());
        engine::Preferences::SetFolder(_save.path());
        engine::PlatformConfig config;
        config.deviceIdFolder = _save.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // The raw pointer is taken before the move, because `input` is empty afterwards. It does
        // not own the source and is for use only while the platform keeps it.
        _input = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        ScenarioManager::ResetScenarioSymbol();
        MapUIManager::ResetBootEpisodeId();
        // The view is copied into a string, since the text behind it need not outlive the call.
        // The sink captures the fixture, so TearDown has to clear it before the fixture goes.
        engine::Trace::SetSink([this](std::string_view line) { _trace.emplace_back(line); });
        _world = std::make_unique<engine::World>();
        engine::InstallPlatform(*_world, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("LOGO"));
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
    }
    // Takes things down in reverse: the scene manager goes before the world it refers to, and the
    // trace sink stays until both are gone, so lines written during their destruction still have a
    // live `_trace` to land in.
    void TearDown() override {
        _scenes.reset();
        _world.reset();
        engine::Trace::SetSink(nullptr);
        SceneLoader::Reset();
        UIManager::Reset();
        ScenarioManager::ResetScenarioSymbol();
        MapUIManager::ResetBootEpisodeId();
        // The platform object dies with the fixture's members, after this function, so the global
        // pointer is cleared first and cannot dangle.
        engine::Platform::SetCurrent(nullptr);
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
    }

    // The frame limit keeps a condition that never comes true from hanging the test, so callers
    // assert the result.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 1200) {
        return test_support::RunUntil(*_world, pred, maxFrames);
    }
    // Runs until the scene change has faded in.
    bool Settle() {
        return RunUntil([] { return !SceneLoader::IsTransitionRunning(); });
    }

    // A touch down this frame and up the next.
    void Tap() {
        // Press and release each get their own tick, so the game sees them in separate frames. A
        // check made after Tap therefore sees the state two frames on from the one before it.
        _input->Press(0, {960.0f, 540.0f});
        _world->Tick();
        _input->Release(0, {960.0f, 540.0f});
        _world->Tick();
    }

    // Counts lines that contain the text, not occurrences within a line. The trace is not cleared
    // during a test, so a count covers everything since SetUp, including earlier steps.
    int TraceCount(std::string_view text) const {
        return static_cast<int>(std::count_if(_trace.begin(), _trace.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    // Looked up afresh on each call, because a scene change replaces the object. A pointer kept
    // from before a load must not be used after it.
    ScenarioManager* manager() const { return _world->FindObjectOfType<ScenarioManager>(); }
    PlayableDirector* director() const { return manager() != nullptr ? manager()->director() : nullptr; }
    TextWindowController* balloon() const { return _world->FindObjectOfType<TextWindowController>(); }
    // Keeps the world's order, so comparisons with an expected list check the order of the scenes
    // as well as their names.
    std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (engine::Scene* s : _world->scenes()) {
            if (s != _world->persistentScene()) names.push_back(s->name());
        }
        return names;
    }

    // Members are destroyed in reverse order of declaration, so the temporary folder, declared
    // first, outlives the platform and the world that may write to it.
    engine::ScopedTempFolder _save{"pom-scenario"};
    engine::ScopedLogCapture logs;
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::vector<std::string> _trace;
};

TEST_F(ScenarioTest, EpisodeStartScenarioIsOfferedOnceAndRecordedInScenarioJson) {
    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario(std::nullopt), std::nullopt);
    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario(std::string()), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(_save.path() / "scenario.json")) << "no episode id records nothing";

    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario("episode1"), std::optional<std::string>("park_op"));
    // The first call both answers and records, so the same question gets nothing the second time.
    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario("episode1"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(_save.path() / "scenario.json")) << "the name gets no further extension";
    // The record is keyed by the episode id, not by the scenario symbol that was returned.
    EXPECT_TRUE(ScenarioManager::CreateESUtil().ExistKey("episode1"));

    // Each episode has its own key: the record for episode1 does not hold back the opening of
    // episode2.
    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario("episode2"), std::optional<std::string>("shop_op"));
    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario("episodeKIVRelease"), std::nullopt);
    EXPECT_EQ(ScenarioManager::CheckBootEpisodeStartScenario("episode3"), std::nullopt);
}

TEST_F(ScenarioTest, StageClearScenarioIsOfferedOncePerStage) {
    // The last row has no scenario, yet the loop expects its key as well: a checked stage is
    // recorded whether or not it had something to play.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"ep1_stage0", "park_01_1"}, {"ep1_stage1", "park_01_2"}, {"ep1_stage4", "park_01_3"},
        {"ep1_stage9", "park_ed"},   {"ep2_stage0", "shop_01"},   {"ep2_stage1", "shop_02"},
        {"ep2_stage7", "shop_03"},   {"ep2_stage9", "shop_ed"},   {"ep1_stage2", std::nullopt},
    };
    for (const auto& [stage, symbol] : cases) {
        EXPECT_EQ(ScenarioManager::CheckBootStageClearScenario(stage), symbol) << stage;
        EXPECT_EQ(ScenarioManager::CheckBootStageClearScenario(stage), std::nullopt) << stage << " twice";
        EXPECT_TRUE(ScenarioManager::CreateESUtil().ExistKey(stage)) << stage;
    }
}

TEST_F(ScenarioTest, EverySymbolLoadsItsSceneBlackWithoutAdditiveScenes) {
    // The last two rows cover the fallback: both a missing symbol and the unknown park_99 load
    // Scenario_01_1.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"park_op", "Scenario_01_OP"},  {"park_ed", "Scenario_01_ED"},  {"park_01_1", "Scenario_01_1"},
        {"park_01_2", "Scenario_01_2"}, {"park_01_3", "Scenario_01_3"}, {"shop_op", "Scenario_02_OP"},
        {"shop_ed", "Scenario_02_ED"},  {"shop_01", "Scenario_02_1"},   {"shop_02", "Scenario_02_2"},
        {"shop_03", "Scenario_02_3"},   {"shop_04", "Scenario_02_4"},   {std::nullopt, "Scenario_01_1"},
        {"park_99", "Scenario_01_1"},
    };
    for (const auto& [symbol, scene] : cases) {
        SCOPED_TRACE(symbol.value_or("(none)"));
        ScenarioManager::LoadScene(symbol);
        // The symbol is kept as it was passed, even where the scene is the fallback: park_99 stays
        // park_99.
        EXPECT_EQ(ScenarioManager::scenarioSymbol(), symbol);
        ScreenTransition* fade = SceneLoader::TransitionManager()->transition();
        ASSERT_NE(fade, nullptr);
        // Waits until the fade is more than half opaque, so the colour is read while it really
        // covers the screen.
        ASSERT_TRUE(RunUntil([&] { return fade->color().a > 0.5f; }));
        EXPECT_EQ(fade->color().r + fade->color().g + fade->color().b, 0.0f) << "a black fade";
        ASSERT_TRUE(Settle());
        // A list of exactly one name shows both that no additive scene came along and that the
        // scene of the previous case is gone.
        EXPECT_EQ(LoadedScenes(), std::vector<std::string>{scene});
        ASSERT_NE(director(), nullptr);
        EXPECT_EQ(director()->state(), PlayState::Paused) << "the first balloon holds the timeline";
        ScenarioManager::ResetScenarioSymbol();  // no completion between the cases
    }
    // Counted once after the loop, so it covers the timelines of all 13 cases.
    EXPECT_EQ(TraceCount("timeline: cannot play"), 0);
}

TEST_F(ScenarioTest, TheMapsLoadPlaysTheOpeningAndSkipThenStopRequestTheMapOnce) {
    // The opening of episode1 is still due in the fresh save folder, so the map's load is diverted
    // to the scenario, and no map request is traced yet.
    MapUIManager::LoadScene(0.2f, std::string("episode1"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Scenario_01_OP"});
    EXPECT_EQ(TraceCount("scene: request MapUIManager"), 0);
    ASSERT_NE(manager()->commonSystem(), nullptr);
    ASSERT_NE(manager()->commonSystem()->skipButton(), nullptr);

    manager()->commonSystem()->skipButton()->Press();
    // Skip and an explicit stop both lead to the end of the timeline. The counts of 1 below show
    // that the pair completes the scenario and asks for the map just once.
    director()->Stop();
    EXPECT_EQ(TraceCount("scenario: skip"), 1);
    EXPECT_EQ(TraceCount("timeline: stopped park_op"), 1);
    EXPECT_EQ(TraceCount("scene: request MapUIManager"), 1);
    // The way back uses a fade of 0.5 s; the 0.2 s given to the first load is not carried over.
    EXPECT_EQ(TraceCount("map: load episode1, fade 0.50 s"), 1);
    EXPECT_EQ(TraceCount("scene: fade out start (0.500000 s)"), 1);
    EXPECT_EQ(MapUIManager::bootEpisodeId(), "episode1");
    EXPECT_EQ(ScenarioManager::scenarioSymbol(), std::nullopt);

    // The park has no map picture in this build: the map reports it and the episode select opens.
    ASSERT_TRUE(Settle());
    // Two transitions follow one another: the first wait covers the change to the map, the second
    // the change to the episode select that the map then asks for.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TraceCount("map: cannot show episode1"), 1);
    EXPECT_EQ(LoadedScenes(),
              (std::vector<std::string>{"MapSelectUIManager", "MapSelectBase", "FrontMenu", "StatusBar"}));
    EXPECT_EQ(TraceCount("scene: request MapUIManager"), 1);
}

// The park's opening: an Enter balloon of three pages at 1 s, an Exit balloon
// over 3–5 s, a None balloon over 6–8 s, a black fade-in and fade-out.
TEST_F(ScenarioTest, BalloonsTypePageByPageAndHoldTheTimelineByPauseType) {
    ScenarioManager::LoadScene(std::string("park_op"));
    ASSERT_TRUE(Settle());
    PlayableDirector* d = director();
    TextWindowController* b = balloon();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(b, nullptr);

    // Enter: paused at once, as the balloon opens at the clip's start.
    ASSERT_TRUE(RunUntil([&] { return b->isBusy(); }));
    EXPECT_EQ(d->state(), PlayState::Paused);
    // The tolerance is far below one frame's length, so the time sits on the clip's start itself
    // and not on the first frame after it.
    EXPECT_NEAR(d->time(), 1.0, 1e-5);

    // At most one more character each frame.
    ASSERT_TRUE(RunUntil([&] { return b->state() == BalloonState::ShowText; }));
    TextWindow::TextController* text = b->textController();
    int before = text->visibleCharnum();
    // The bound of 1 alone would also hold if nothing were typed, so the check after the loop asks
    // for more than one visible character. The page must still be typing then, or the next tap
    // would not test completion.
    for (int i = 0; i < 20; ++i) {
        _world->Tick();
        EXPECT_LE(text->visibleCharnum() - before, 1);
        before = text->visibleCharnum();
    }
    EXPECT_GT(before, 1);
    EXPECT_EQ(b->state(), BalloonState::ShowText);

    // A tap while typing completes the page; a tap while the next-page wait runs is ignored.
    Tap();
    EXPECT_EQ(b->state(), BalloonState::WaitAcceptNextTap);
    EXPECT_EQ(text->text()->visibleEnd(), text->text()->pages().EndCharacterOfPage(1));
    // A tap spans two frames, and both must fall within the wait; were the tap accepted, the page
    // number would already be 2.
    Tap();
    EXPECT_EQ(text->text()->pageToDisplay(), 1);
    ASSERT_TRUE(RunUntil([&] { return b->state() == BalloonState::WaitNextTap; }));
    Tap();
    EXPECT_EQ(text->text()->pageToDisplay(), 2);
    EXPECT_EQ(b->state(), BalloonState::ShowText);

    // Page 2 is typed out by itself, page 3 likewise; the tap on the last page closes the balloon.
    ASSERT_TRUE(RunUntil([&] { return b->state() == BalloonState::WaitNextTap; }));
    Tap();
    ASSERT_TRUE(RunUntil([&] { return b->state() == BalloonState::WaitNextTap; }));
    EXPECT_EQ(text->text()->pageToDisplay(), 3);
    EXPECT_TRUE(b->showLastPage());
    EXPECT_EQ(d->state(), PlayState::Paused);
    Tap();
    EXPECT_EQ(b->state(), BalloonState::ExitWindow);
    EXPECT_EQ(d->state(), PlayState::Paused) << "resumes when the exit completes";
    ASSERT_TRUE(RunUntil([&] { return !b->isBusy(); }));
    EXPECT_EQ(d->state(), PlayState::Playing);

    // Exit: the timeline runs on and pauses at the clip's end while the balloon is open.
    ASSERT_TRUE(RunUntil([&] { return b->isBusy(); }));
    EXPECT_EQ(d->state(), PlayState::Playing);
    ASSERT_TRUE(RunUntil([&] { return d->state() == PlayState::Paused; }));
    // Here the pause comes from a frame that has reached the clip's end, so the time may overshoot
    // 5.0, but by less than one thirtieth of a second.
    EXPECT_GE(d->time(), 5.0);
    EXPECT_LT(d->time(), 5.0 + 1.0 / 30.0);
    ASSERT_TRUE(RunUntil([&] { return b->state() == BalloonState::WaitNextTap; }));
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !b->isBusy(); }));
    EXPECT_EQ(d->state(), PlayState::Playing);

    // None: one page, no waiting for taps, closed at the clip's end.
    ASSERT_TRUE(RunUntil([&] { return b->isBusy(); }));
    // The count runs over the whole test: three pages from the Enter balloon and one from the Exit
    // balloon make 4, so the fifth is the single page of the None balloon.
    ASSERT_TRUE(RunUntil([&] { return TraceCount("balloon: page") == 5; }));
    // The extra frames let the other kinds of balloon move on to a waiting state; this one has to
    // stay in ShowText with the timeline playing.
    for (int i = 0; i < 30; ++i) _world->Tick();
    EXPECT_EQ(b->state(), BalloonState::ShowText);
    EXPECT_EQ(d->state(), PlayState::Playing);
    ASSERT_TRUE(RunUntil([&] { return b->state() == BalloonState::ExitWindow; }));
    EXPECT_GE(d->time(), 8.0);
    ASSERT_TRUE(RunUntil([&] { return !b->isBusy(); }));

    // The timeline ends: the map's load is asked for the episode (its opening is
    // due, not yet recorded: it plays once more).
    ASSERT_TRUE(RunUntil([&] { return TraceCount("timeline: stopped park_op") == 1; }));
    EXPECT_EQ(TraceCount("scenario: complete park_op, stage map of episode1"), 1);
    // After the skip test the symbol was empty, because the opening had been recorded on the way
    // in. Here the scenario was loaded directly, so the map's load diverts to park_op again and
    // sets the symbol anew.
    EXPECT_EQ(ScenarioManager::scenarioSymbol(), std::optional<std::string>("park_op"));
    EXPECT_EQ(TraceCount("timeline: cannot play"), 0);
}

}  // namespace
