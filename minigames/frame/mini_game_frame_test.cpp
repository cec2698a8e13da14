/*
 * Checks the pieces the minigames share: the coin reward's rounding, number grouping, screen
 * units, drag speed and the pause screen. The first four groups call small functions or a bare
 * component with fixed numbers. The pause tests load the shipped pause scene into a headless
 * world, drive it mostly with key presses, button presses and ticks, and read the outcome from the
 * clock, the platform, the touch gate and a recording audio sink. The fixture changes process-wide
 * state, so TearDown puts it back for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/touch_input.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/ui_utility.h"
#include "minigames/frame/mini_game_drag_speed_recorder.h"
#include "minigames/frame/mini_game_pause_button.h"
#include "minigames/frame/mini_game_pause_ui_view.h"
#include "minigames/frame/mini_game_result_ui_view.h"
#include "minigames/frame/mini_game_scr_unit.h"
#include "minigames/frame/mini_game_utility.h"
#include "tests/support/game_assets.h"
#include "tests/support/run_until.h"

namespace {

TEST(MiniGameReward, RoundsOnTheFirstDecimalWithinItsRange) {
    struct Case {
        float raw;
        int kanee;
    };
    // 12.45 shows the rule: 124.5 tenths are cut to 124, and 124 + 5 = 129 gives 12, while 12.5
    // becomes 125 + 5 = 130 and gives 13. The last three rows are the upper bound, a negative
    // value held at 0, and 0 itself.
    for (const Case& c : std::vector<Case>{{12.34f, 12}, {12.45f, 12}, {12.5f, 13}, {1000000.0f, 999999},
                                           {-3.0f, 0}, {0.0f, 0}}) {
        EXPECT_EQ(MiniGameUtility::RoundKanee(c.raw), c.kanee) << c.raw;
    }
    // No backend: rank 1, so raw = score × mult × (coef + 1).
    EXPECT_EQ(MiniGameUtility::CalcAcquireKanee(100, 0.5f, 0.2f), 60);
    EXPECT_EQ(MiniGameUtility::CalcAcquireKanee(0, 0.5f, 0.2f), 0);
}

// Covers both sides of the first comma, 999 and 1000, and a value that needs two.
TEST(MiniGameReward, ResultNumbersAreGroupedByThousands) {
    EXPECT_EQ(MiniGameResultUIView::FormatNumber(0), "0");
    EXPECT_EQ(MiniGameResultUIView::FormatNumber(999), "999");
    EXPECT_EQ(MiniGameResultUIView::FormatNumber(1000), "1,000");
    EXPECT_EQ(MiniGameResultUIView::FormatNumber(1234567), "1,234,567");
}

// 1920 × 1080 = 2073600, whose square root is 1440, so a pixel is 1/1440 of a unit.
TEST(MiniGameScreenUnit, OnePixelIsTheSideOfTheScreensSquareRoot) {
    EXPECT_FLOAT_EQ(MiniGameScrUnit(1920, 1080).DotToScrUnit(1.0f), 1.0f / 1440.0f);
    EXPECT_FLOAT_EQ(MiniGameScrUnit(1920, 1080).ScrUnitToDot(1.0f), 1440.0f);
    EXPECT_FLOAT_EQ(MiniGameScrUnit(0, 0).DotToScrUnit(5.0f), 5.0f);  // no screen: no division by zero
}

TEST(MiniGameDragSpeed, AveragesTheKeptSamplesAndTruncatesCrawls) {
    engine::World world;
    engine::GameObject* obj = world.CreateGameObject("Drag");
    auto* recorder = obj->AddComponent<MiniGameDragSpeedRecorder>();
    // This overload takes a position; the calls below pass a distance already measured.
    recorder->Record(engine::Vector2(100.0f, 0.0f), 1.0f / 60.0f);
    EXPECT_EQ(recorder->dragAvgSpd(), 0.0f) << "the first position counts no distance";
    for (int i = 0; i < 60; ++i) recorder->Record(0.01f, 1.0f / 60.0f);
    // 60 × 0.01 = 0.6 over 60 × 1/60 = 1 second gives 0.6. Had the first position's time counted
    // too, the result would be about 0.590, outside the tolerance.
    EXPECT_NEAR(recorder->dragAvgSpd(), 0.6f, 1e-4f);

    auto* slow = world.CreateGameObject("Slow")->AddComponent<MiniGameDragSpeedRecorder>();
    slow->Record(0.0005f, 1.0f);
    EXPECT_EQ(slow->dragAvgSpd(), 0.0f);
    // 2.0 over the two seconds recorded gives 1.0; with the 0.0005 kept it would be 1.00025, which
    // the tolerance rejects.
    slow->Record(2.0f, 1.0f);  // the truncated distance is gone from the sum
    EXPECT_NEAR(slow->dragAvgSpd(), 1.0f, 1e-6f);
}

// The pause screen of the landscape minigames, loaded from its shipped scene,
// with a pause button over the game's touch poller and the real platform.
class MiniGamePauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        // Preferences and the device id go to a temporary folder, so a run stays apart from the
        // user's own data.
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig config;
        config.deviceIdFolder = _prefs.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // The platform takes ownership on the next line, so the raw pointer is kept for pressing
        // keys later.
        _input = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        MiniGameUtility::SetEnableTouchInGame(true);
        _world = std::make_unique<engine::World>();
        engine::InstallPlatform(*_world, *_platform);
        WorldAudio::Of(*_world).SetSink(&_sink);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("MiniGameJump"));
        InputBlockCanvas::OnGameStart();
        ASSERT_NE(_scenes->LoadSceneNow("ToyContentsPauseUI_horizontal", engine::LoadSceneMode::Additive), nullptr);
        engine::GameObject* game = _world->CreateGameObject("Game");
        _touch = game->AddComponent<TouchInput>();
        // Added in code, so nothing fills _pauseButton: the back key is the only source Setup can
        // connect here.
        _button = game->AddComponent<MiniGamePauseButton>();
        _view = UIUtility::GetUIViewFromScene<MiniGamePauseUIView>(GameScenes::ToyContentsPauseUI_horizontal);
        ASSERT_NE(_view, nullptr);
        // Lets the view's Start run before the first Entry. Start hides the object and opens the
        // touch gate, so running it after Entry would undo both.
        _world->Tick();
        _button->Setup(_view, _touch);
        _button->EnableButton();
    }
    void TearDown() override {
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The scene manager was built on the world, so it goes first.
        _scenes.reset();
        _world.reset();
        SceneLoader::Reset();
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        // The gate is a static flag; left closed, it would carry over into the next test.
        MiniGameUtility::SetEnableTouchInGame(true);
    }
    // One press and the tick that delivers it. While a page is wired, both the pause button and
    // the view receive it.
    void Back() {
        _input->PressBack();
        _world->Tick();
    }
    // Waits until input is no longer blocked, which the tests take as the sign that an entry or
    // exit has finished.
    void Settle() { test_support::RunUntil(*_world, [] { return !InputBlockCanvas::Instance()->IsBlock(); }, 120); }
    int Played(const std::string& id) const {
        int n = 0;
        for (const engine::AudioEvent& e : _sink.events()) n += e.id == id ? 1 : 0;
        return n;
    }

    engine::ScopedTempFolder _prefs{"pom_minigame_pause"};
    engine::RecordingAudioSink _sink;
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    TouchInput* _touch = nullptr;
    MiniGamePauseButton* _button = nullptr;
    MiniGamePauseUIView* _view = nullptr;
};

TEST_F(MiniGamePauseTest, BackKeyPausesClosesAndRestoresWhatItChanged) {
    // 0.5 is neither the paused 0 nor the default 1, so only a real save and restore passes the
    // check at the end.
    _world->clock().SetTimeScale(0.5f);
    _platform->SetMultiTouchEnabled(true);
    EXPECT_EQ(_view->page(), -1);
    EXPECT_FALSE(_view->gameObject().activeSelf()) << "hidden until entered";

    Back();
    EXPECT_TRUE(_button->isPause());
    EXPECT_EQ(_world->clock().timeScale(), 0.0f);
    EXPECT_EQ(_view->page(), 0);
    // Exactly one sound: had the view also taken this same press as its close, a second would have
    // played.
    EXPECT_EQ(Played("SE_UI_Decision"), 1);
    EXPECT_FALSE(MiniGameUtility::enableTouchInGame());
    EXPECT_FALSE(_platform->multiTouchEnabled());
    _button->OnPause();  // a second request while paused is ignored
    EXPECT_EQ(Played("SE_UI_Decision"), 1);

    Settle();
    Back();  // page 0: the back key closes
    // The second sound comes from the view's close. The pause button receives this press too, but
    // ignores it because _isPause holds until the exit completes.
    EXPECT_EQ(Played("SE_UI_Decision"), 2);
    Settle();
    EXPECT_FALSE(_button->isPause());
    EXPECT_FLOAT_EQ(_world->clock().timeScale(), 0.5f) << "the time scale from before the pause";
    EXPECT_TRUE(MiniGameUtility::enableTouchInGame());
    EXPECT_TRUE(_platform->multiTouchEnabled());
    EXPECT_FALSE(_view->gameObject().activeSelf());
}

TEST_F(MiniGamePauseTest, PageOneGoesBackToPageZeroAndHideButtonEndsPausing) {
    Back();
    Settle();
    ASSERT_NE(_view->_buttonAbort.Get(), nullptr);
    _view->_buttonAbort.Get()->Press();
    _world->Tick();
    // The page number changes inside the click handler, so no Settle is needed before the next
    // press.
    EXPECT_EQ(_view->page(), 1);
    Back();  // page 1: the back key returns to page 0
    EXPECT_EQ(_view->page(), 0);
    EXPECT_EQ(Played("SE_UI_Cancel"), 1);
    EXPECT_TRUE(_button->isPause()) << "still paused on page 0";
    Back();
    Settle();
    EXPECT_FALSE(_button->isPause());

    _button->HideButton();
    Back();
    EXPECT_FALSE(_button->isPause()) << "after HideButton the back key does nothing";
    // Holds when no button is assigned as well as when an assigned one has been deactivated.
    EXPECT_FALSE(_button->_pauseButton.Get() != nullptr && _button->_pauseButton.Get()->gameObject().activeSelf());
}

}  // namespace
