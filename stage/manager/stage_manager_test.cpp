/*
 * Runs the stage manager inside a headless world, with real assets, real scene loading and
 * simulated frames, and checks it from boot to the return to the top scene. The fixture swaps
 * process-wide settings such as the asset root, the platform and the trace sink, and puts them
 * back after each test. Most tests call StartToGame, raise events on the stage's hub or press
 * simulated input, advance frames, and then read the manager's state or count trace lines. A test
 * that starts several stages in a row has to clear the trace and let the fade finish in between.
 */
#include "tests/support/run_until.h"
#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "stage/manager/stage_manager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_transition_manager.h"
#include "foundation/scene/screen_transition.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "foundation/ui/ui_utility.h"
#include "stage/camera/game_camera_render_switcher.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/camera/game_camera_hint_area.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/field/bg_far_loop_manager.h"
#include "stage/field/fit_street_move_spd_ratio.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/level/stage_service_components.h"
#include "stage/pause/pause_base_ui_view.h"
#include "stage/manager/stage_manager_states.h"
#include "stage/resource/stage_resource_loader.h"
#include "tests/stage/stage_test_doubles.h"

namespace {

namespace fs = std::filesystem;
using stage_test::HeldLoader;
using stage_test::ReadyDataRoot;
using stage_test::TestStagePlayer;

// StageRoot writes this scene by hand with just a manager and a player, so tests that need a
// camera rig or a far background must use kRigStage.
constexpr GameScenes kStage = GameScenes::StageMap01_00;
// The stage scenes with a camera rig and a far background, and the endless run.
constexpr GameScenes kRigStage = GameScenes::StageMap01_01;
// The scene on which isFitStreet() is true, which changes both the speed ratios and how a quit
// from the pause proceeds.
constexpr GameScenes kStreet = GameScenes::FitStreetMap01_00;

// The real assets plus a stage scene with the manager and a player at x = 10.
std::string StageRoot() {
    // A folder of this process: test runs of other builds may copy theirs at the same time.
    static const engine::ScopedTempFolder folder("pom-stage-manager-assets");
    // The static initialiser copies the tree once, on the first call, and later tests in the
    // process share it. A test that alters a file there must put it back.
    static const std::string root = [] {
        const fs::path dir = folder.path() / "assets";
        fs::copy(fs::path(POM_SOURCE_DIR) / "assets", dir, fs::copy_options::recursive);
        // copy_file without options fails if the target exists, so the copied assets must not
        // already contain a scene under either of these two names.
        fs::copy_file(dir / "Test/Scenes/StageWireNormal.json", dir / "Scenes/StageMap01_01.json");
        fs::copy_file(dir / "Test/Scenes/StageWireStreet.json", dir / "Scenes/FitStreetMap01_00.json");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // scene is complete before any test loads it. An existing file of that name would be
        // replaced.
        std::ofstream(dir / "Scenes" / "StageMap01_00.json") << R"([
  {"name": "StageManager", "components": [{"type": "StageManager"}]},
  {"name": "Player", "tag": "Player", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "TestStagePlayer"}]}
])";
        return dir.string();
    }();
    return root;
}

// Builds a fresh world for each test. Members are destroyed in reverse order of declaration, so
// the log capture and the preferences folder outlive the platform, the world and the scene
// manager.
class StageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        reg.Register<TestStagePlayer>("TestStagePlayer");
        InstallAnimatorControllerLoader();
        // Read before the next line replaces it; TearDown needs the old root to restore it.
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(StageRoot());
        // Drops whatever was cached under the previous root, so that assets are read from the
        // copied tree.
        engine::Resources::ClearCache();
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        // Off on purpose: play turns multi-touch on, so tests can tell the stage's own setting
        // (true) from the restored one (false).
        _platform->SetMultiTouchEnabled(false);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // Taken before the move, because the platform owns the source afterwards. The raw pointer
        // is valid only as long as the platform keeps this source.
        _input = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. Each line is copied, as a string_view does not own its text.
        engine::Trace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        _world = std::make_unique<engine::World>();
        engine::InstallPlatform(*_world, *_platform);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("KIV_TopUIManager"));
        InputBlockCanvas::OnGameStart();
    }
    void TearDown() override {
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The scene manager was built on a reference to the world, so it goes first. The trace
        // sink is removed only afterwards, so lines written while both shut down still have a live
        // target.
        _scenes.reset();
        _world.reset();
        engine::Trace::SetSink(nullptr);
        SceneLoader::Reset();
        // Clears the global pointer while the platform still exists; the object itself is
        // destroyed with the fixture's members.
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
    }

    // The boot information borrows _dataRoot by pointer, or gets null to play a run without saved
    // data. A life of 0 is allowed and serves the empty gauge test; norma is the quota shown in
    // the endless run.
    std::unique_ptr<StageBootInfo> Boot(bool withDataRoot, int life = 5, int norma = 0) {
        return std::make_unique<StageBootInfo>(PlayerType::Macho, PomButtonParam(life, 1, 1, 1.2f, 0.8f, 1.0f, 1.0f, 0.0f),
                                               "episode01", "stage01", norma, withDataRoot ? &_dataRoot : nullptr,
                                               nullptr, GameScenes::MapBaseUI, std::nullopt);
    }
    // Null while no stage is loaded. A pointer fetched earlier belongs to its own stage, so fetch
    // it again after leaving and starting another.
    StageManager* manager() const { return _world->FindObjectOfType<StageManager>(); }
    // Ticks until pred holds; false after maxFrames.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return test_support::RunUntil(*_world, pred, maxFrames);
    }
    bool InState(StageManager::OwnerState s) const {
        // Both checks come before ownerState(), so the predicate can be polled from before the
        // scene exists and before the first state is entered.
        StageManager* m = manager();
        return m != nullptr && m->hasOwnerState() && m->ownerState() == s;
    }
    // Starts the stage and runs it into the Game state.
    StageManager* StartToGame(bool withDataRoot = true, GameScenes scene = kStage, int life = 5, int norma = 0) {
        StageManager::LoadScene(Boot(withDataRoot, life, norma), scene);
        // ASSERT macros need a void function, so a timeout is only recorded here and the caller
        // receives whatever manager() finds, possibly null. Waiting for the transition too keeps
        // the opening fade from overlapping a later scene change.
        EXPECT_TRUE(RunUntil(
            [this] { return InState(StageManager::OwnerState::Game) && !SceneLoader::IsTransitionRunning(); }));
        return manager();
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Counts lines that contain the text, not occurrences within a line. The trace grows
        // through the whole test, so a count covers every stage run since the last clear.
        for (const auto& l : trace) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> AdditiveLoads() const {
        std::vector<std::string> out;
        const std::string key = "load additive ";
        for (const auto& l : trace) {
            // Keeps what follows the key up to the end of the line, in load order: "load additive
            // StageUI" gives "StageUI".
            if (auto p = l.find(key); p != std::string::npos) out.push_back(l.substr(p + key.size()));
        }
        return out;
    }
    // The KIV top is loaded and the stage is gone (the top opens its own fade later).
    bool BackAtTop() {
        return RunUntil([this] {
            return Count("loaded KIV_TopUIManager") > 0 && _world->activeScene()->name() == "KIV_TopUIManager" &&
                   manager() == nullptr;
        });
    }

    // Opens the KIV top's fade (its own manager would) and lets the change end.
    bool SettleTop() {
        // Without this the scene change stays unfinished, and a test that starts another stage
        // would do so while the last one is still in transition.
        SceneLoader::Open(0.0f);
        return RunUntil([] { return !SceneLoader::IsTransitionRunning(); });
    }

    // The platform's back key (Escape), seen by the touch poller on the next frame.
    void Escape() {
        // The press only marks the input; the tick is what lets the poller see it, so the effects
        // can be checked as soon as this returns.
        _input->PressBack();
        _world->Tick();
    }
    void Frames(int n) { _world->Tick(n, -1.0); }
    PauseBaseUIView* PauseWindow() const {
        return UIUtility::GetUIViewFromScene<PauseBaseUIView>(GameScenes::PauseBaseUI);
    }
    // Number of input blocks now held. Zero means that none has been left behind by an animation
    // or a scene change.
    int Blocks() const { return InputBlockCanvas::Instance()->counter(); }
    TestStagePlayer* Player() const { return _world->FindObjectOfType<TestStagePlayer>(); }
    // The fade colour the last scene change set.
    engine::Color FadeColor() const {
        // Both links can be null when no scene change has set up a transition, so each is checked
        // before the colour is read.
        SceneTransitionManager* t = SceneLoader::TransitionManager();
        return t != nullptr && t->transition() != nullptr ? t->transition()->color() : engine::Color{};
    }

    engine::ScopedLogCapture logs;
    std::vector<std::string> trace;
    engine::ProgrammaticInputSource* _input = nullptr;
    engine::ScopedTempFolder _prefs{"pom-stage-manager"};
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    ReadyDataRoot _dataRoot;
    std::string _previousRoot;
};

TEST_F(StageManagerTest, LoadsTheAdditiveScenesInOrderAndPlaysWithMultiTouch) {
    const std::vector<std::string> expected{"ResultUIManager", "NextTap",  "ResultContentsStageClear",
                                            "PauseBaseUI",     "StageUI",  "PauseUIManager"};
    std::vector<std::string> list;
    // Checks the declared list first and the traced loads below against the same names, so a
    // failure shows whether the list or the loading order changed.
    for (GameScenes s : StageManager::_AdditiveLoadScenes()) list.emplace_back(ToSceneName(s));
    EXPECT_EQ(list, expected);

    StageManager* m = StartToGame();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AdditiveLoads(), expected);
    // SetUp switched it off, so a true here can only come from the running stage.
    EXPECT_TRUE(_platform->multiTouchEnabled()) << "multi-touch is on in play";
    EXPECT_EQ(m->episodeSymbol(), "episode01");
    auto* player = _world->FindObjectOfType<TestStagePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(m->player(), player);
    EXPECT_EQ(player->initializeCount, 1);
    EXPECT_EQ(player->initializedForm, PlayerType::Macho);
    EXPECT_EQ(player->initializedLife, 5);
    EXPECT_FALSE(player->reverseInput);
    EXPECT_EQ(Count("load failed ResultUIManager"), 0);

    // Leaving restores the setting found when the manager was created.
    m->ExitRunGame(engine::Color::white());
    ASSERT_TRUE(BackAtTop());
    EXPECT_FALSE(_platform->multiTouchEnabled());
}

TEST_F(StageManagerTest, InitializeWaitsForEveryRegisteredLoader) {
    StageManager::LoadScene(Boot(true), kStage);
    ASSERT_TRUE(RunUntil([this] { return manager() != nullptr; }));
    // Registered after the manager exists but before Initialize is reached, so the state finds
    // both loaders pending when it starts to wait.
    HeldLoader first, second;
    manager()->RegisterResourceLoader(&first);
    manager()->RegisterResourceLoader(&second);
    ASSERT_TRUE(RunUntil([this] { return InState(StageManager::OwnerState::Initialize); }));
    EXPECT_EQ(manager()->initializeState()->state(), StageManager::InitializeState::State::WaitResload)
        << "the HUD has reported";
    // Thirty frames with nothing finished show that the wait depends on the loaders and not on
    // elapsed time.
    _world->Tick(30, -1.0);
    EXPECT_TRUE(InState(StageManager::OwnerState::Initialize));
    EXPECT_EQ(Count("fade in start"), 0) << "the fade stays closed while loading";
    // One of two is not enough: the state must hold until the pending count is 0, not until the
    // first loader reports.
    first.Finish();
    _world->Tick(3, -1.0);
    EXPECT_TRUE(InState(StageManager::OwnerState::Initialize));
    second.Finish();
    // A single tick suffices, because the state's update notices the finished loaders and moves on
    // in that frame.
    _world->Tick();
    EXPECT_TRUE(InState(StageManager::OwnerState::Game));
    EXPECT_EQ(manager()->resManager()->pendingCount(), 0);
    ASSERT_NE(manager()->_param(), nullptr);
}

TEST_F(StageManagerTest, OnlyTheFirstGoalFitAndGameOverCount) {
    StageManager* m = StartToGame();
    GameEventDispatcher& hub = *m->gameEvent();
    // The first goal leaves Game synchronously, with no tick needed. The goal and game over raised
    // after it find Game exited, which is why the success count is 1 and no return to the top is
    // requested.
    hub.OnNextFitGoal();
    EXPECT_TRUE(InState(StageManager::OwnerState::GoalFit));
    hub.OnNextFitGoal();
    hub.OnNextGameOver();
    EXPECT_TRUE(InState(StageManager::OwnerState::GoalFit)) << "nothing after Game has exited";
    EXPECT_EQ(Count("request KIV_TopUIManager"), 0);
    ASSERT_NE(m->missionResult(), nullptr);
    EXPECT_TRUE(m->missionResult()->isClear());
    EXPECT_EQ(m->missionResult()->fitSuccessCount(), 1);
}

TEST_F(StageManagerTest, ADownOnANormalStageReturnsToTheTopWithoutAResult) {
    StageManager* m = StartToGame();
    GameEventDispatcher& hub = *m->gameEvent();
    hub.OnNextDownPlayer(GameEventDispatcher::DownType::Naraku);
    hub.OnNextGameOver();  // the player's down states raise it when the down has played out
    hub.OnNextGameOver();
    EXPECT_TRUE(InState(StageManager::OwnerState::Game)) << "no result state";
    // One request and no dropped one together show that the second game over was ignored by the
    // stage itself, rather than asked for and refused by the loader.
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
    EXPECT_EQ(Count("dropped request"), 0) << "the second game over asks for nothing";
    ASSERT_TRUE(BackAtTop());
}

TEST_F(StageManagerTest, PauseUsesTheClockPauseAndTheHubFlag) {
    StageManager* m = StartToGame();
    engine::Clock& clock = _world->clock();
    clock.SetTimeScale(1.0f);
    // The play timer needs this event. From here, six ticks of 0.1 s at time scale 1 give 0.6 s.
    m->gameEvent()->OnNextPlayerMoveStart();
    _world->Tick(6, 0.1);
    const float played = m->playTime();
    EXPECT_NEAR(played, 0.6f, 1e-4f);

    m->RequestPause();
    EXPECT_TRUE(m->pause());
    EXPECT_TRUE(m->gameEvent()->pause().value());
    // The pause acts on the effective scale only. Because the base scale keeps its value, resuming
    // returns to 1 without anyone having to remember it.
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(clock.baseTimeScale(), 1.0f) << "the raw time scale is left alone";
    // Another 0.4 s of frame time passes, but at an effective scale of 0 none of it may reach the
    // play timer.
    _world->Tick(4, 0.1);
    EXPECT_FLOAT_EQ(m->playTime(), played) << "the timer stands while paused";
    m->RequestPause();  // ignored while the window is open
    EXPECT_TRUE(m->gameState()->visiblePauseWindow());

    m->OnPauseFinish(false);
    EXPECT_FALSE(m->pause());
    EXPECT_FALSE(m->gameEvent()->pause().value());
    EXPECT_FLOAT_EQ(clock.timeScale(), 1.0f);
    EXPECT_FALSE(m->gameState()->visiblePauseWindow());

    // Quitting from the pause window on a normal stage behaves like a down.
    m->RequestPause();
    // True means quit: the stage requests the top scene directly, with no result state in between.
    m->OnPauseFinish(true);
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
    ASSERT_TRUE(BackAtTop());
}

TEST_F(StageManagerTest, ActiveRangeIsOpenAtEightUnits) {
    StageManager* m = StartToGame();
    struct Case {
        float x;
        // The player stands at x = 10, so 18 and 2 are exactly 8 away and count as outside, while
        // 17.99 and 2.01 are 7.99 away and count as inside.
        bool active;
    } cases[] = {{18.0f, false}, {2.0f, false}, {17.99f, true}, {2.01f, true}, {10.0f, true}};
    for (const Case& c : cases) EXPECT_EQ(m->IsInsideOfActiveRange(c.x), c.active) << c.x;
    // The limits are offsets from the player: 5 - 10 = -5 lies within -6, whereas 12 - 10 = 2 on
    // the next line exceeds 1.
    EXPECT_TRUE(m->IsInsideOfLeftRange(5.0f, -6.0f));
    EXPECT_FALSE(m->IsInsideOfRightRange(12.0f, 1.0f));
    EXPECT_FLOAT_EQ(*m->GetMyLengthFromPlayer(12.5f), 2.5f);
}

TEST_F(StageManagerTest, AStageWithoutBootInformationLeavesForTheTop) {
    struct Case {
        const char* name;
        std::unique_ptr<SceneDataPack> pack;
    };
    // Two ways to lack boot information: no pack at all, and a valid pack of another type. Both
    // must end in the same orderly return.
    Case cases[2] = {{"no data pack", nullptr},
                     {"another pack", std::make_unique<DefaultSceneDataPack>(GameScenes::MapBaseUI, std::nullopt)}};
    // Taken by non-const reference because the pack is moved out into the loader.
    for (Case& c : cases) {
        trace.clear();
        SceneLoader::LoadScene(kStage, std::move(c.pack), StageManager::_AdditiveLoadScenes(), false,
                               engine::Color::black());
        ASSERT_TRUE(RunUntil([this] { return manager() != nullptr; })) << c.name;
        EXPECT_TRUE(BackAtTop()) << c.name;
        EXPECT_TRUE(logs.Contains("without a StageBootInfo")) << c.name;
        EXPECT_EQ(Count("request KIV_TopUIManager"), 1) << c.name;
        // The next case loads the stage again, so this change has to be over first.
        ASSERT_TRUE(SettleTop());
    }
}

TEST_F(StageManagerTest, WithoutADataRootTheRunStillLeaves) {
    // A game over on a normal stage.
    StageManager* m = StartToGame(false);
    // Game over must not depend on the data root, which is null in this run.
    m->gameEvent()->OnNextGameOver();
    ASSERT_TRUE(BackAtTop());
    ASSERT_TRUE(SettleTop());

    // A goal fit that reaches the result: no model is built, the stage leaves.
    trace.clear();
    m = StartToGame(false);
    ASSERT_NE(m, nullptr);
    m->gameEvent()->OnNextFitGoal();
    // The sequence's end moves GoalFit to Result at once, but the missing root is dealt with in
    // the following tick, hence the Tick before the log check.
    m->gameEvent()->OnNextFinishGoalFitSequence();
    EXPECT_TRUE(InState(StageManager::OwnerState::Result));
    _world->Tick();
    EXPECT_TRUE(logs.Contains("no data root; the result is not shown"));
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
    ASSERT_TRUE(BackAtTop());
}

TEST_F(StageManagerTest, AMissingStageResourceIsNamedAndTheStageLeaves) {
    const fs::path file = fs::path(StageRoot()) / "Game/Prefab/Stage/CoinEffectManager.json";
    const fs::path aside = file.string() + ".aside";
    // Renamed rather than deleted, because the asset tree is shared by the whole process and the
    // file must come back.
    fs::rename(file, aside);
    // An earlier test may have loaded this asset already; a cached copy would hide the missing
    // file.
    engine::Resources::ClearCache();
    StageManager::LoadScene(Boot(true), kStage);
    // Kept in a variable so that the file is restored before any expectation is checked. Nothing
    // between the two renames should be able to leave the test early.
    const bool left = BackAtTop();
    fs::rename(aside, file);
    EXPECT_TRUE(left) << "the stage does not wait in Initialize";
    EXPECT_TRUE(logs.Contains("Game/Prefab/Stage/CoinEffectManager"));
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
}


// ---- the pause screen with the real stage manager and pause scenes

TEST_F(StageManagerTest, EscapeOpensThePauseAndEveryWayOutResumesOnlyAfterOff) {
    StageManager* m = StartToGame();
    PauseBaseUIView* view = PauseWindow();
    ASSERT_NE(view, nullptr);
    engine::Clock& clock = _world->clock();
    enum class Way { Close, Cancel, Back };
    // All three ways run on one stage, so each round also proves that the one before restored the
    // clock, the touch setting and the window fully enough to open it again.
    for (Way way : {Way::Close, Way::Cancel, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        ASSERT_TRUE(_platform->multiTouchEnabled()) << "multi-touch is on in play";
        Escape();
        EXPECT_TRUE(view->isShown());
        EXPECT_TRUE(m->pause());
        EXPECT_TRUE(m->gameEvent()->pause().value());
        EXPECT_FLOAT_EQ(clock.timeScale(), 0.0f);
        EXPECT_FALSE(_platform->multiTouchEnabled()) << "single touch while the window shows";
        Frames(20);  // "On" plays in unscaled time
        // The opening animation must have released the input before a button is pressed.
        ASSERT_EQ(Blocks(), 0);

        if (way == Way::Close) view->closeButton()->Press();
        // Cancel takes two presses: quit brings up the question, and its cancel button then closes
        // the pause as a whole.
        if (way == Way::Cancel) {
            view->quitButton()->Press();
            Frames(2);
            view->cancelButton()->Press();
        }
        if (way == Way::Back) Escape();
        // Five frames fall within the closing animation, and twenty more take it past its end.
        // Resuming at the press instead would let play run behind a window that is still visible.
        Frames(5);
        EXPECT_TRUE(m->pause()) << "still paused while Off plays";
        EXPECT_FLOAT_EQ(clock.timeScale(), 0.0f);
        Frames(20);
        EXPECT_FALSE(m->pause());
        EXPECT_FALSE(m->gameEvent()->pause().value());
        EXPECT_FLOAT_EQ(clock.timeScale(), 1.0f);
        EXPECT_FALSE(view->isShown());
        EXPECT_FALSE(m->gameState()->visiblePauseWindow());
        EXPECT_TRUE(_platform->multiTouchEnabled()) << "restored to the play setting";
        EXPECT_EQ(Blocks(), 0);
    }
    EXPECT_EQ(Count("request KIV_TopUIManager"), 0);
}

TEST_F(StageManagerTest, QuitFromThePauseLeavesWithABlackFadeAndNoResult) {
    struct Case {
        const char* name;
        GameScenes scene;
        bool windowClosesFirst;
    } cases[] = {{"normal stage", kRigStage, false}, {"endless run", kStreet, true}};
    // The trace is cleared per case because each one expects exactly one request for the top
    // scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        StageManager* m = StartToGame(true, c.scene);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->isFitStreet(), c.windowClosesFirst);
        PauseBaseUIView* view = PauseWindow();
        Escape();
        Frames(20);
        view->quitButton()->Press();
        Frames(2);
        view->decideButton()->Press();
        // On the endless run the request comes only after the closing animation, so it is 0 right
        // after the press and 1 after 25 frames. On a normal stage it is made at once, with the
        // window still open.
        if (c.windowClosesFirst) {
            EXPECT_EQ(Count("request KIV_TopUIManager"), 0) << "the window closes before the quit is reported";
            Frames(25);
            EXPECT_FALSE(view->isShown());
        } else {
            EXPECT_TRUE(view->isShown()) << "the window stays during the fade";
        }
        EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
        EXPECT_TRUE(InState(StageManager::OwnerState::Game)) << "no result screen, nothing saved";
        EXPECT_FLOAT_EQ(_world->clock().timeScale(), 0.0f) << "paused until the scene change";
        Frames(3);
        const engine::Color fade = FadeColor();
        // Colour channels are not negative, so a sum of 0 means that red, green and blue are all
        // 0.
        EXPECT_FLOAT_EQ(fade.r + fade.g + fade.b, 0.0f) << "a black fade";
        ASSERT_TRUE(BackAtTop());
        EXPECT_FLOAT_EQ(_world->clock().timeScale(), 1.0f);
        EXPECT_FALSE(_platform->multiTouchEnabled()) << "the setting found at the stage's start";
        ASSERT_TRUE(SettleTop());
    }
}

TEST_F(StageManagerTest, TheBackKeyAfterPlayIsIgnoredAndBlocksNothing) {
    StageManager* m = StartToGame();
    // Open and close the window once, so that the pause presenter listens to the key.
    Escape();
    Frames(20);
    PauseWindow()->closeButton()->Press();
    Frames(25);
    ASSERT_FALSE(m->pause());
    // Leaves Game, so the presenter still hears the back key while the stage no longer accepts a
    // pause.
    m->gameEvent()->OnNextFitGoal();
    ASSERT_TRUE(InState(StageManager::OwnerState::GoalFit));
    Escape();
    Frames(30);
    EXPECT_FALSE(m->pause());
    EXPECT_FALSE(PauseWindow()->isShown());
    // Opening a pause that the stage refuses could leave an input block behind, so both the
    // counter and the block flag are checked.
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(InputBlockCanvas::Instance()->IsBlock());
}

// ---- the HUD's player bindings

TEST_F(StageManagerTest, TheHudFollowsThePlayersCountersFromSetup) {
    StageManager* m = StartToGame();
    TestStagePlayer* player = Player();
    StageUIManager* hud = m->stageUIManager();
    ASSERT_NE(hud, nullptr);
    StageUIController* ui = hud->commonUI();
    auto label = [hud](const char* path) {
        return hud->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    };
    auto* coins = hud->transform().Find("CommonUI/KaneeAmount")->gameObject().GetComponent<StageUIScoreText>();

    player->EmitCoin(40);
    Frames(15);  // a quarter of the way
    // The displayed number counts up over about 60 frames, so after 15 of them it lies strictly
    // between 0 and 40.
    const float part = coins->curValue();
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 40.0f);
    player->EmitCoin(40);  // the same value again
    Frames(1);
    // A repeated value must not restart the count: a restart from 0 would fall below the value
    // noted one frame earlier.
    EXPECT_GT(coins->curValue(), part) << "the count goes on instead of starting over";
    Frames(60);
    EXPECT_EQ(label("CommonUI/KaneeAmount"), "40");
    player->EmitHappy(7);
    Frames(60);
    EXPECT_EQ(label("CommonUI/HappyAmount"), "7");

    // The two buttons get opposite values, so crossed bindings would fail the checks.
    player->EmitJumpInput(true);
    player->EmitKeInput(false);
    EXPECT_TRUE(ui->_jumpActionButton()->inputActive());
    EXPECT_FALSE(ui->_keActionButton()->inputActive());

    auto* gauge = hud->transform().Find("CommonUI/LifeGauge")->gameObject().GetComponent<StageUILifeGauge>();
    player->EmitLife(2);  // of 5
    Frames(60);
    // Remaining life over the boot maximum: 2 / 5 = 0.4, read after the gauge has had time to
    // settle.
    EXPECT_FLOAT_EQ(gauge->gaugeFill(), 0.4f);

    EXPECT_FALSE(hud->startText()->activeSelf());
    m->gameEvent()->OnNextShowStartText();
    EXPECT_TRUE(hud->startText()->activeSelf());
    m->gameEvent()->OnNextFitGoal();
    Frames(60);
    EXPECT_FLOAT_EQ(hud->canvasGroup()->alpha(), 0.0f) << "the HUD fades out at the goal fit";
}

TEST_F(StageManagerTest, ALifeGaugeWithMaximumZeroShowsEmpty) {
    // Life 0 makes the maximum 0, so a plain division would give 0 / 0, which is NaN.
    StageManager* m = StartToGame(true, kStage, 0);
    auto* gauge =
        m->stageUIManager()->transform().Find("CommonUI/LifeGauge")->gameObject().GetComponent<StageUILifeGauge>();
    Player()->EmitLife(0);
    Frames(60);
    // NaN would fail the comparison below as well; this check names the cause.
    EXPECT_FALSE(std::isnan(gauge->gaugeFill()));
    EXPECT_FLOAT_EQ(gauge->gaugeFill(), 0.0f);
}

// ---- speed ratios

TEST_F(StageManagerTest, ANormalStageRatioGrowsWithTheRunAndRestartsAtADamage) {
    StageManager* m = StartToGame();
    TestStagePlayer* player = Player();
    ASSERT_NE(player->runRatio, nullptr);
    ASSERT_NE(player->jumpRatio, nullptr);
    // The factory returns null on a normal stage, so callers have to check its result.
    EXPECT_EQ(m->CreateFitStreetPlayerMoveSpdRatioInterface(1.0f, true), nullptr) << "no loop manager here";
    // defaultSpdX 4 (the player), rates 1.2 / 0.8, 0.01 per unit up to 2 (the tuning asset).
    struct Case {
        float x;
        bool damage;
        float run, jump;
    } cases[] = {{10.0f, false, (4.8f + 0.1f) / 4.0f, (3.2f + 0.1f) / 4.0f},  // measured from x = 0
                 {60.0f, false, (4.8f + 0.6f) / 4.0f, (3.2f + 0.6f) / 4.0f},
                 {60.0f, true, 1.2f, 0.8f},
                 {40.0f, false, 1.2f, 0.8f},  // running back never lowers it
                 {560.0f, false, (4.8f + 2.0f) / 4.0f, (3.2f + 2.0f) / 4.0f}};
    // The rows build on each other. The damage at x = 60 restarts the measure there, so 40 adds
    // nothing and stays at 4.8 / 4 = 1.2, and 560 is 500 units on: 500 x 0.01 = 5, capped at 2,
    // gives 6.8 / 4 = 1.7.
    for (const Case& c : cases) {
        player->transform().SetPosition({c.x, 0.0f, 0.0f});
        // Raised after the move, so the run is measured anew from the new position rather than the
        // old one.
        if (c.damage) m->gameEvent()->OnNextDamage(1, DamageEvent::Type::NormalEnemy, {});
        Frames(1);
        EXPECT_NEAR(player->runRatio->spdRatio(), c.run, 1e-5f) << c.x;
        EXPECT_NEAR(player->jumpRatio->spdRatio(), c.jump, 1e-5f) << c.x;
    }
}

TEST_F(StageManagerTest, AnEndlessRunTakesItsRatiosFromTheLoopManager) {
    StageManager* m = StartToGame(true, kStreet, 5, 150);
    ASSERT_TRUE(m->isFitStreet());
    EXPECT_EQ(m->stageUIManager()->transform().Find("FitStreetUI/Mokuhyou")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "150")
        << "the quota reaches the endless-run panel";
    TestStagePlayer* player = Player();
    // The player holds only the interface, so the cast proves which implementation the stage
    // chose.
    auto* run = dynamic_cast<FitStreetMoveSpdRatio*>(player->runRatio);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(dynamic_cast<FitStreetMoveSpdRatio*>(player->jumpRatio), nullptr);
    EXPECT_NEAR(run->spdRatio(), 1.2f, 1e-5f) << "level 0 x the form's run rate";
    // The caller owns this extra ratio. It must react to damage like the player's own, so creation
    // has to include the binding to the hub.
    std::unique_ptr<IPlayerMoveSpdRatio> extra = m->CreateFitStreetPlayerMoveSpdRatioInterface(1.0f, false);
    ASSERT_NE(extra, nullptr);
    m->gameEvent()->OnNextDamage(1, DamageEvent::Type::NormalEnemy, {});
    Frames(1);
    EXPECT_LT(run->penaltyRatio(), 1.0f) << "bound to the hub's damage";
    EXPECT_LT(static_cast<FitStreetMoveSpdRatio*>(extra.get())->penaltyRatio(), 1.0f);
}

// ---- the far background and the camera companions in a stage scene

TEST_F(StageManagerTest, TheFarBackgroundLoopsAndFollowsTheWarp) {
    StageManager* m = StartToGame(true, kRigStage);
    auto* bg = _world->FindObjectOfType<BGFarLoopManager>();
    ASSERT_NE(bg, nullptr);
    BGFarLoopParts* a = bg->partsList()[0].Get();
    BGFarLoopParts* b = bg->partsList()[1].Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->startPtX(), a->endPtX()) << "the copy starts where the strip ends";
    EXPECT_EQ(bg->head(), a);

    // Both strips shift by the same -25 and stay joined: the first goes from -40 to -65, the
    // second from 40 to 15, which is still 80 units apart.
    m->gameEvent()->OnNextStreetWarp(-25.0f);
    EXPECT_FLOAT_EQ(a->startPtX(), -65.0f);
    EXPECT_FLOAT_EQ(b->startPtX(), 15.0f);

    // The strip at the head moves behind the other once the view has left it.
    engine::Camera* cam = m->gameCamera();
    ASSERT_NE(cam, nullptr);
    // Far to the right of the first strip, so the next frame has to recycle it. The head then
    // passes to b, and a continues from b's end.
    cam->transform().SetPosition({200.0f, 2.5f, -12.0f});
    Frames(1);
    EXPECT_EQ(bg->head(), b);
    EXPECT_FLOAT_EQ(a->startPtX(), b->endPtX());
}

TEST_F(StageManagerTest, TheRigsCompanionsActOnTheStage) {
    StageManager* m = StartToGame(true, kRigStage);
    ASSERT_NE(m->camController(), nullptr) << "the rig's controller is initialised at setup";
    auto* switcher = _world->FindObjectOfType<GameCameraRenderSwitcher>();
    ASSERT_NE(switcher, nullptr);
    engine::Camera* back = _world->FindWithTag("MainCamera")->transform().Find("BackCamera")->gameObject().GetComponent<engine::Camera>();
    // Off during play; the goal fit at the end of this test switches it on.
    EXPECT_FALSE(back->enabled());
    EXPECT_EQ(back->transform().localPosition(), engine::Vector3::zero()) << "the back camera sits on the main one";
    EXPECT_FLOAT_EQ(back->fieldOfView(), 40.0f) << "the lens follows the main camera";

    auto* hint = _world->FindObjectOfType<GameCameraHintArea>();
    ASSERT_NE(hint, nullptr);
    std::vector<std::string> events;
    m->gameEvent()->onEnterCamHintArea().Subscribe([&](const GameCameraHintAreaParam& p) {
        // std::to_string prints a float with six decimals, which is why the expected text reads
        // 3.000000.
        events.push_back("enter " + std::to_string(p.camDistOffset()));
    }).AddTo(hint->disposables());
    m->gameEvent()->onExitCamHintArea().Subscribe([&](const GameCameraHintAreaParam&) {
        events.push_back("exit");
    }).AddTo(hint->disposables());
    engine::Collider2D* body = hint->GetComponent<engine::Collider2D>();
    ASSERT_NE(body, nullptr);
    hint->OnTriggerEnter2D(*body);
    hint->OnTriggerExit2D(*body);
    // A second pass without Relocate raises neither enter nor exit. Relocate arms the area again,
    // so five of the calls below and above yield just three events.
    hint->OnTriggerEnter2D(*body);  // once per placement
    hint->OnTriggerExit2D(*body);
    hint->Relocate();
    hint->OnTriggerEnter2D(*body);
    EXPECT_EQ(events, (std::vector<std::string>{"enter 3.000000", "exit", "enter 3.000000"}));

    // The camera takes only the first down: a fall-out after another down leaves it running.
    int downs = 0;
    m->gameEvent()->onDownPlayer().Subscribe([&](GameEventDispatcher::DownType) { ++downs; }).AddTo(hint->disposables());
    m->gameEvent()->OnNextDownPlayer(GameEventDispatcher::DownType::EnemyAttack);
    m->gameEvent()->OnNextDownPlayer(GameEventDispatcher::DownType::Naraku);
    // The hub passes on one down per run, so the later Naraku never reaches subscribers, the
    // camera among them.
    EXPECT_EQ(downs, 1);
    EXPECT_NE(m->camController()->state(), GameCameraController::OwnerState::Null);

    // Raised twice so that the checks below also hold after a repeated goal: the back camera is on
    // and the main camera stays limited to its goal setup.
    m->gameEvent()->OnNextFitGoal();
    m->gameEvent()->OnNextFitGoal();
    EXPECT_TRUE(back->enabled());
    engine::Camera* main = m->gameCamera();
    EXPECT_EQ(main->cullingMask(), 0x202800u) << "the main camera draws only the goal layers";
    EXPECT_EQ(main->clearFlags(), engine::CameraClearFlags::Depth);
}

}  // namespace
