#include "stage/manager/stage_manager.h"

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
#include "engine/platform/headless_platform.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/startup_components.h"
#include "stage/manager/stage_manager_states.h"
#include "stage/resource/stage_resource_loader.h"
#include "tests/stage/stage_test_doubles.h"

namespace {

namespace fs = std::filesystem;
using stage_test::HeldLoader;
using stage_test::ReadyDataRoot;
using stage_test::TestStagePlayer;

constexpr GameScenes kStage = GameScenes::StageMap01_00;

// The real assets plus a stage scene with the manager and a player at x = 10.
std::string StageRoot() {
    static const std::string root = [] {
        fs::path dir = fs::path(::testing::TempDir()) / "pom_stage_manager_assets";
        fs::remove_all(dir);
        fs::copy(fs::path(POM_SOURCE_DIR) / "assets", dir, fs::copy_options::recursive);
        std::ofstream(dir / "Scenes" / "StageMap01_00.json") << R"([
  {"name": "StageManager", "components": [{"type": "StageManager"}]},
  {"name": "Player", "tag": "Player", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "TestStagePlayer"}]}
])";
        return dir.string();
    }();
    return root;
}

class StageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        engine::RegisterEngineComponents(reg);
        RegisterSceneLoaderComponents(reg);
        RegisterStartupComponents(reg);
        RegisterInputComponents(reg);
        RegisterSoundComponents(reg);
        RegisterStageManagerComponents(reg);
        reg.Register<TestStagePlayer>("TestStagePlayer");
        _previousRoot = engine::Resources::assetRoot();
        engine::Resources::SetAssetRoot(StageRoot());
        engine::Resources::ClearCache();
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        _platform->SetMultiTouchEnabled(false);
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        engine::Trace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        _world = std::make_unique<engine::World>();
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("KIV_TopUIManager"));
    }
    void TearDown() override {
        _scenes.reset();
        _world.reset();
        engine::Trace::SetSink(nullptr);
        SceneLoader::Reset();
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        engine::Resources::SetAssetRoot(_previousRoot);
        engine::Resources::ClearCache();
    }

    std::unique_ptr<StageBootInfo> Boot(bool withDataRoot) {
        return std::make_unique<StageBootInfo>(PlayerType::Macho, PomButtonParam(5, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f),
                                               "episode01", "stage01", 0, withDataRoot ? &_dataRoot : nullptr,
                                               nullptr, GameScenes::MapBaseUI, std::nullopt);
    }
    StageManager* manager() const { return _world->FindObjectOfType<StageManager>(); }
    // Ticks until pred holds; false after maxFrames.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            _world->Tick();
        }
        return pred();
    }
    bool InState(StageManager::OwnerState s) const {
        StageManager* m = manager();
        return m != nullptr && m->hasOwnerState() && m->ownerState() == s;
    }
    // Starts the stage and runs it into the Game state.
    StageManager* StartToGame(bool withDataRoot = true) {
        StageManager::LoadScene(Boot(withDataRoot), kStage);
        EXPECT_TRUE(RunUntil(
            [this] { return InState(StageManager::OwnerState::Game) && !SceneLoader::IsTransitionRunning(); }));
        return manager();
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : trace) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> AdditiveLoads() const {
        std::vector<std::string> out;
        const std::string key = "load additive ";
        for (const auto& l : trace) {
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
        SceneLoader::Open(0.0f);
        return RunUntil([] { return !SceneLoader::IsTransitionRunning(); });
    }

    engine::ScopedLogCapture logs;
    std::vector<std::string> trace;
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
    for (GameScenes s : StageManager::_AdditiveLoadScenes()) list.emplace_back(ToSceneName(s));
    EXPECT_EQ(list, expected);

    StageManager* m = StartToGame();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AdditiveLoads(), expected);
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
    HeldLoader first, second;
    manager()->RegisterResourceLoader(&first);
    manager()->RegisterResourceLoader(&second);
    ASSERT_TRUE(RunUntil([this] { return InState(StageManager::OwnerState::Initialize); }));
    EXPECT_EQ(manager()->initializeState()->state(), StageManager::InitializeState::State::WaitResload)
        << "the HUD has reported";
    _world->Tick(30, -1.0);
    EXPECT_TRUE(InState(StageManager::OwnerState::Initialize));
    EXPECT_EQ(Count("fade in start"), 0) << "the fade stays closed while loading";
    first.Finish();
    _world->Tick(3, -1.0);
    EXPECT_TRUE(InState(StageManager::OwnerState::Initialize));
    second.Finish();
    _world->Tick();
    EXPECT_TRUE(InState(StageManager::OwnerState::Game));
    EXPECT_EQ(manager()->resManager()->pendingCount(), 0);
    ASSERT_NE(manager()->_param(), nullptr);
}

TEST_F(StageManagerTest, OnlyTheFirstGoalFitAndGameOverCount) {
    StageManager* m = StartToGame();
    GameEventDispatcher& hub = *m->gameEvent();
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
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
    EXPECT_EQ(Count("dropped request"), 0) << "the second game over asks for nothing";
    ASSERT_TRUE(BackAtTop());
}

TEST_F(StageManagerTest, PauseUsesTheClockPauseAndTheHubFlag) {
    StageManager* m = StartToGame();
    engine::Clock& clock = _world->clock();
    clock.SetTimeScale(1.0f);
    m->gameEvent()->OnNextPlayerMoveStart();
    _world->Tick(6, 0.1);
    const float played = m->playTime();
    EXPECT_NEAR(played, 0.6f, 1e-4f);

    m->RequestPause();
    EXPECT_TRUE(m->pause());
    EXPECT_TRUE(m->gameEvent()->pause().value());
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(clock.baseTimeScale(), 1.0f) << "the raw time scale is left alone";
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
    m->OnPauseFinish(true);
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
    ASSERT_TRUE(BackAtTop());
}

TEST_F(StageManagerTest, ActiveRangeIsOpenAtEightUnits) {
    StageManager* m = StartToGame();
    struct Case {
        float x;
        bool active;
    } cases[] = {{18.0f, false}, {2.0f, false}, {17.99f, true}, {2.01f, true}, {10.0f, true}};
    for (const Case& c : cases) EXPECT_EQ(m->IsInsideOfActiveRange(c.x), c.active) << c.x;
    EXPECT_TRUE(m->IsInsideOfLeftRange(5.0f, -6.0f));
    EXPECT_FALSE(m->IsInsideOfRightRange(12.0f, 1.0f));
    EXPECT_FLOAT_EQ(*m->GetMyLengthFromPlayer(12.5f), 2.5f);
}

TEST_F(StageManagerTest, AStageWithoutBootInformationLeavesForTheTop) {
    struct Case {
        const char* name;
        std::unique_ptr<SceneDataPack> pack;
    };
    Case cases[2] = {{"no data pack", nullptr},
                     {"another pack", std::make_unique<DefaultSceneDataPack>(GameScenes::MapBaseUI, std::nullopt)}};
    for (Case& c : cases) {
        trace.clear();
        SceneLoader::LoadScene(kStage, std::move(c.pack), StageManager::_AdditiveLoadScenes(), false,
                               engine::Color::black());
        ASSERT_TRUE(RunUntil([this] { return manager() != nullptr; })) << c.name;
        EXPECT_TRUE(BackAtTop()) << c.name;
        EXPECT_TRUE(logs.Contains("without a StageBootInfo")) << c.name;
        EXPECT_EQ(Count("request KIV_TopUIManager"), 1) << c.name;
        ASSERT_TRUE(SettleTop());
    }
}

TEST_F(StageManagerTest, WithoutADataRootTheRunStillLeaves) {
    // A game over on a normal stage.
    StageManager* m = StartToGame(false);
    m->gameEvent()->OnNextGameOver();
    ASSERT_TRUE(BackAtTop());
    ASSERT_TRUE(SettleTop());

    // A goal fit that reaches the result: no model is built, the stage leaves.
    trace.clear();
    m = StartToGame(false);
    ASSERT_NE(m, nullptr);
    m->gameEvent()->OnNextFitGoal();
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
    fs::rename(file, aside);
    engine::Resources::ClearCache();
    StageManager::LoadScene(Boot(true), kStage);
    const bool left = BackAtTop();
    fs::rename(aside, file);
    EXPECT_TRUE(left) << "the stage does not wait in Initialize";
    EXPECT_TRUE(logs.Contains("Game/Prefab/Stage/CoinEffectManager"));
    EXPECT_EQ(Count("request KIV_TopUIManager"), 1);
}

}  // namespace
