/*
 * Checks the Rocket minigame at two levels. The play tests boot the whole game, steer it with a
 * simulated finger and judge it by the manager's state, the trace and the count of sounds played.
 * Their fixture hands over each test with the manager already in Main, and HoldUntil then brings
 * the countdown to a chosen moment with the finger still down. The rule tests build a bare world,
 * set the fields of a component by hand and call its methods directly, without a running game.
 * Those that override the static screen size reset it at their end.
 */
#include "engine/camera/camera.h"
#include "foundation/scene/scene_loader.h"
#include "minigames/rocket/frustum_param.h"
#include "minigames/rocket/mini_game_rocket_cameras.h"
#include "minigames/rocket/mini_game_rocket_manager.h"
#include "minigames/rocket/mini_game_rocket_timer.h"
#include "tests/minigames/minigame_boot_test.h"

namespace {

using Rocket = MiniGameRocketManager;

// The real game booted headless; the logo leaves for the Rocket minigame.
class RocketPlayTest : public minigame_test::MiniGameBootTest {
protected:
    // On the 1080 by 1920 screen, x 540 is the middle. kPad at y 240 lies an eighth of the height
    // up, and kSky at y 1200 is well above the band.
    static constexpr engine::Vector2 kPad{540.0f, 240.0f};  // the pad's centre in the lower band
    static constexpr engine::Vector2 kSky{540.0f, 1200.0f};

    // Loading takes many ticks, so the manager is looked for until it exists. The null check has
    // to come before InMain, which dereferences it. If the wait fails, GoogleTest skips the test
    // body.
    void SetUp() override {
        Boot(&Rocket::LoadScene);
        ASSERT_TRUE(test_support::RunUntil(_world, [this] { return Manager() != nullptr && InMain(); }, 900));
    }

    Rocket* Manager() { return Find<Rocket>(); }
    bool InMain() { return Manager()->state() == Rocket::State::Main; }
    // Puts a finger on the pad and holds it until the countdown has `remain` seconds left.
    void HoldUntil(float remain) {
        // The finger stays down when this returns, so the caller decides whether to lift, pause or
        // go on holding. isRunning is asked first because the remaining time says nothing about
        // this hold until its countdown has begun.
        _input->Press(0, kPad);
        Tick();
        ASSERT_TRUE(test_support::RunUntil(
            _world, [&] { return Manager()->timer()->isRunning() && Manager()->timer()->remainTime() <= remain; }, 600));
    }

};

TEST_F(RocketPlayTest, PortraitCancelThenRankedSuccessReturnsToTheTopInLandscape) {
    EXPECT_EQ(_platform.screenWidth(), 1080) << "the game plays in portrait";
    EXPECT_EQ(_platform.screenHeight(), 1920);

    // A finger put outside the pad starts nothing; slid onto it, it does.
    _input->Press(0, kSky);
    Tick(5);
    EXPECT_FALSE(Traced("rocket: put on the pad"));
    // The same finger moves without being lifted, so the put comes from the slide and not from a
    // new press.
    _input->Move(0, kPad);
    Tick();
    EXPECT_TRUE(Traced("rocket: put on the pad"));
    EXPECT_EQ(Played("SE_MG_Common_PutButton"), 1);
    // Lifted as soon as the countdown runs: a cancel, then a new put once Pom has rewound.
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Manager()->timer()->isRunning(); }, 120));
    // Nearly the whole countdown is left, which is above the cancel bound. JudgeRelease therefore
    // gives Invalid, and the manager stays in Main instead of finishing.
    _input->Release(0, kPad);
    Tick();
    EXPECT_TRUE(Traced("canceled"));
    EXPECT_EQ(Manager()->state(), Rocket::State::Main);
    // Pressed while Pom is still rewinding. The sound count must stay at the 1 from the first put.
    _input->Press(0, kPad);
    Tick();
    EXPECT_EQ(Played("SE_MG_Common_PutButton"), 1) << "no put before Pom is back in its idle state";
    _input->Release(0, kPad);
    // Leaves time for the rewind to end, since a put made before that is ignored, as just shown.
    Tick(90);

    // The canceled countdown ran for a moment too, so the sounds of the next one are counted as a
    // difference.
    const int countdownBefore = Played("SE_MG_Rocket_Countdown");
    // Stops at the first tick with 0.15 s or less. The window for Rank3 reaches down to 0.1, which
    // leaves 0.05 s of room for the ticks around the release.
    HoldUntil(0.15f);
    _input->Release(0, kPad);
    Tick();
    EXPECT_EQ(Manager()->finishResult(), Rocket::FinishResult::Success);
    EXPECT_EQ(Manager()->successResult(), Rocket::SuccessResult::Rank3) << "0.15 s left: at most 0.2, above 0.1";
    EXPECT_EQ(Played("SE_MG_Rocket_Countdown") - countdownBefore, 2)
        << "at 3 to 2 and 2 to 1; the digits fade below 1 s, before 1 to 0";

    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("rocket: tap to continue"); }, 900));
    EXPECT_EQ(Played("SE_MG_Rocket_Launch"), 1);
    EXPECT_EQ(Manager()->state(), Rocket::State::Result);
    Tick(60);
    _input->Press(0, {540.0f, 960.0f});
    // Keeps press and release in different ticks, so that the game sees a finger go down and then
    // up.
    Tick(3);
    _input->Release(0, {540.0f, 960.0f});
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("scene: loaded KIV_TopUIManager"); }, 900));
    Tick(5);
    EXPECT_EQ(_platform.screenWidth(), 1920) << "the KIV top is landscape";
}

TEST_F(RocketPlayTest, AWeakLaunchStallsAndTheVerticalPausePausesTheCount) {
    // 1.5 s lies between the success window and the cancel bound, so a lift from here is a weak
    // launch.
    HoldUntil(1.5f);
    _input->PressBack();
    Tick();
    EXPECT_EQ(_world.clock().timeScale(), 0.0f) << "the vertical pause stops the game";
    const float remain = Manager()->timer()->remainTime();
    Tick(30);
    // Compared exactly on purpose: with a time scale of 0 nothing may be subtracted, not even a
    // rounding error.
    EXPECT_EQ(Manager()->timer()->remainTime(), remain);
    EXPECT_EQ(Manager()->state(), Rocket::State::Main) << "a disabled touch is no release";
    _input->PressBack();
    // The time scale does not have to be back in the tick of the second back press, so the test
    // waits for it before lifting.
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return _world.clock().timeScale() == 1.0f; }, 120));
    // The finger has been down since HoldUntil. This is its first release, and it must be judged
    // by the time at which the count was paused.
    _input->Release(0, kPad);
    Tick();
    EXPECT_EQ(Manager()->finishResult(), Rocket::FinishResult::FailPoor);
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("rocket: tap to continue"); }, 600));
    EXPECT_EQ(Played("SE_MG_Rocket_Stall"), 1);
    EXPECT_EQ(Played("SE_MG_Rocket_Launch"), 0);
}

TEST_F(RocketPlayTest, HoldingPastTheMarginOverflows) {
    // At 0 the game is still in Main, because the countdown runs on through a margin below zero.
    // The state then has to change without any release.
    HoldUntil(0.0f);
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Manager()->state() != Rocket::State::Main; }, 120));
    EXPECT_EQ(Manager()->finishResult(), Rocket::FinishResult::FailFull) << "decided while the touch is still held";
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("rocket: tap to continue"); }, 600));
    EXPECT_EQ(Played("SE_MG_Rocket_Overflow"), 1);
}

// ---- rules of single classes

TEST(RocketRules, ReleaseBoundsAreInclusive) {
    engine::World world;
    auto* m = world.CreateGameObject("Rocket")->AddComponent<Rocket>();
    // The bounds are set here, so the cases do not depend on the defaults of the class.
    m->_remainTimeCancel = 2.0f;
    m->_remainTimeSuccess = {0.6f, 0.45f, 0.3f, 0.2f, 0.1f};
    struct Case {
        float r;
        Rocket::FinishResult result;
        Rocket::SuccessResult rank;
    };
    using F = Rocket::FinishResult;
    using S = Rocket::SuccessResult;
    // Each bound is tried at its exact value, then the neighbours. 0.3 is within 0.6, 0.45 and 0.3
    // but above 0.2, hence Rank2. -0.2 lies in the margin past zero and still earns the best rank,
    // while 0.61 just misses the window and 1.99 just misses the cancel.
    for (const Case& c : std::vector<Case>{{0.6f, F::Success, S::Rank0}, {0.45f, F::Success, S::Rank1},
                                           {0.3f, F::Success, S::Rank2}, {0.2f, F::Success, S::Rank3},
                                           {0.1f, F::Success, S::Rank4}, {-0.2f, F::Success, S::Rank4},
                                           {0.61f, F::FailPoor, S::Invalid}, {1.99f, F::FailPoor, S::Invalid},
                                           {2.0f, F::Invalid, S::Invalid}, {3.0f, F::Invalid, S::Invalid}}) {
        // No case expects Num, so the check below fails unless JudgeRelease writes the rank on a
        // failure and a cancel as well.
        S rank = S::Num;
        EXPECT_EQ(m->JudgeRelease(c.r, rank), c.result) << c.r;
        EXPECT_EQ(rank, c.rank) << c.r;
    }
}

TEST(RocketRules, TheTimerShowsZeroThroughTheMarginAndFadesOncePerCountdown) {
    engine::World world;
    engine::GameObject* uiObj = world.CreateGameObject("UI");
    auto* ui = uiObj->AddComponent<MiniGameRocketUIManager>();
    auto* text = world.CreateGameObject("Digits")->AddComponent<engine::ui::Text>();
    ui->_textTimer = engine::Ref<engine::ui::Text>(text);
    engine::GameObject* timerObj = world.CreateGameObject("Timer");
    auto* timer = timerObj->AddComponent<MiniGameRocketTimer>();
    timer->_countDownTime = 3.0f;
    timer->_invisibleTime = 1.0f;
    timer->_marginTime = -0.25f;
    // Comes after the three times are set, since it already puts the full countdown on the
    // display, as the check for 3.00 shows before any start.
    timer->Setup(ui);
    int fades = 0, overs = 0, seconds = 0;
    auto a = timer->onInvisible().Subscribe([&](float) { ++fades; });
    auto b = timer->onTimeOver().Subscribe([&](engine::rx::Unit) { ++overs; });
    auto c = timer->onChangeSecondDigit().Subscribe([&](float) { ++seconds; });
    EXPECT_EQ(text->text(), "3.00");

    timer->StartCountDown();
    // Step is called directly, so the length of a tick is fixed: 130 × 0.025 = 3.25, and 3.0 -
    // 3.25 is just the margin of -0.25.
    for (int i = 0; i < 130; ++i) timer->Step(0.025f);  // 3.25 s: through the margin
    // Only the display stops at zero; the remaining time below goes on to -0.25.
    EXPECT_EQ(text->text(), "0.00");
    EXPECT_FLOAT_EQ(timer->remainTime(), -0.25f);
    EXPECT_TRUE(timer->isTimeOvered());
    EXPECT_EQ(seconds, 3);  // 3→2, 2→1, 1→0
    // About 50 of the steps are below the invisible time of 1.0, yet the event must fire just
    // once.
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(overs, 1);

    // A later countdown fades its digits again.
    timer->StartCountDown();
    EXPECT_FALSE(timer->isInvisibled());
    // 100 × 0.025 = 2.5, so 0.5 s is left: past the fade at 1.0, but short of the end.
    for (int i = 0; i < 100; ++i) timer->Step(0.025f);
    EXPECT_EQ(fades, 2);
    timer->StopCountDown();
    timer->Step(0.5f);
    EXPECT_NEAR(timer->remainTime(), 0.5f, 1e-4f) << "stopped";
    // Cuts toward zero, where rounding down would give -1. The whole second thus stays 0 down to a
    // margin of -0.25, which fits the three changes counted above.
    EXPECT_EQ(MiniGameRocketTimer::Truncate(-0.7f), 0);
    EXPECT_EQ(MiniGameRocketTimer::Truncate(-1.2f), -1);
    EXPECT_EQ(MiniGameRocketTimer::Truncate(2.9f), 2);
}

TEST(RocketCameras, TheMainViewFillsTheScreenAboveTheBand) {
    engine::ScreenSize::Set(1080, 1920);
    engine::World world;
    auto* main = world.CreateGameObject("Main")->AddComponent<engine::Camera>();
    main->SetFieldOfView(50.0f);
    auto* lower = world.CreateGameObject("Lower")->AddComponent<engine::Camera>();
    auto* adjust = world.CreateGameObject("Adjust")->AddComponent<MiniGameRocketMainCameraAdjust>();
    adjust->_camera = engine::Ref<engine::Camera>(main);
    adjust->_lowerCamera = engine::Ref<engine::Camera>(lower);

    lower->SetRect({0.0f, 0.0f, 1.0f, 0.0f});
    adjust->LateUpdate();
    // One and a half pixels as a share of the screen height. The main view starts that far below
    // the top of the band, so that no gap shows between the two.
    const float px = 1.5f / 1920.0f;
    EXPECT_FLOAT_EQ(main->rect().y, -px);
    // From -px, a height of 1 + 1.5 px ends at 1 + 0.5 px, a little above the screen's top edge.
    EXPECT_FLOAT_EQ(main->rect().height, 1.0f + 1.5f * px);
    // Copied before the reset below, which drops the matrix that LateUpdate has set. With a band
    // of height 0 it must match the camera's default for the full screen.
    const engine::Matrix4x4 full = main->projectionMatrix();
    main->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
    main->ResetProjectionMatrix();
    const engine::Matrix4x4 def = main->defaultProjectionMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(full(i, j), def(i, j), 1e-4f) << i << "," << j;

    lower->SetRect({0.0f, 0.0f, 1.0f, 0.25f});
    adjust->LateUpdate();
    EXPECT_FLOAT_EQ(main->rect().y, 0.25f - px);
    // With a quarter of the screen as band, the view runs from 0.25 - px to 1 + 0.5 px, so the top
    // edge stays where it was without a band.
    EXPECT_FLOAT_EQ(main->rect().height, 0.75f + 1.5f * px);
    engine::ScreenSize::Reset();
}

TEST(RocketCameras, TheBandSwitchesOffBeforeItsBloomTextureIsEmpty) {
    engine::ScreenSize::Set(1080, 1920);
    engine::World world;
    engine::GameObject* obj = world.CreateGameObject("Lower");
    auto* cam = obj->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetRect({0.0f, 0.0f, 1.0f, 0.25f});
    auto* bloom = obj->AddComponent<engine::BloomEffect>();
    bloom->bloomReduceResolution = 2;
    auto* move = obj->AddComponent<MiniGameRocketLowerCameraMove>();
    move->_camera = engine::Ref<engine::Camera>(cam);
    move->_bloom = engine::Ref<engine::BloomEffect>(bloom);
    // 1920 × h below 8 pixels leaves nothing after the division by 2 × 4.
    struct Case {
        float h;
        int iterations;
        int expected;
    };
    // A height of 0.25 is 480 pixels, and 480 / (2 × 4) = 60 for both 0 and 1 iterations. Three
    // iterations divide by 32 instead, giving 15. 7.9 pixels divided by 8 is cut to 0, while 8
    // pixels just leave 1.
    for (const Case& c : std::vector<Case>{{0.25f, 1, 60}, {0.25f, 0, 60}, {0.25f, 3, 15},
                                           {7.9f / 1920.0f, 1, 0}, {8.0f / 1920.0f, 1, 1}}) {
        bloom->blurIterations = c.iterations;
        EXPECT_EQ(move->CalcBloomTextureHeightMin(c.h), c.expected) << c.h << " " << c.iterations;
    }
    bloom->blurIterations = 1;
    move->Disappear();
    // 0.125 is 240 pixels, which leaves 30 for the bloom texture, so the band is resized and stays
    // on.
    move->ViewportSetter(0.125f);
    EXPECT_FLOAT_EQ(cam->rect().height, 0.125f);
    EXPECT_TRUE(obj->activeSelf());
    // 7 pixels divided by 8 leave nothing, so the object is switched off and the height goes
    // straight to 0 instead of 7 / 1920.
    move->ViewportSetter(7.0f / 1920.0f);
    EXPECT_FALSE(obj->activeSelf()) << "switched off before the height reaches 0";
    EXPECT_FLOAT_EQ(cam->rect().height, 0.0f);
    engine::ScreenSize::Reset();
}

TEST(RocketCameras, AnOrthographicViewVolumeGivesItsProjectionBack) {
    engine::World world;
    auto* cam = world.CreateGameObject("Ortho")->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(2.0f);
    // The orthographic size is half the height, so the volume reaches 2 up and down and 2 × 1.5 =
    // 3 to each side.
    cam->SetAspect(1.5f);
    const FrustumParam v(*cam);
    EXPECT_NEAR(v.l, -3.0f, 1e-4f);
    EXPECT_NEAR(v.r, 3.0f, 1e-4f);
    EXPECT_NEAR(v.b, -2.0f, 1e-4f);
    EXPECT_NEAR(v.t, 2.0f, 1e-4f);
    // Goes through Clone, so the copy too must keep what makes the view orthographic, or its
    // matrix would differ from the camera's own.
    const engine::Matrix4x4 m = v.Clone()->CalcMatrix();
    const engine::Matrix4x4 p = cam->projectionMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(m(i, j), p(i, j), 1e-4f) << i << "," << j;
}

}  // namespace
