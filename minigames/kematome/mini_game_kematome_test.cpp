#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "foundation/scene/scene_loader.h"
#include "minigames/kematome/mini_game_kematome_manager.h"
#include "tests/minigames/minigame_boot_test.h"

namespace {

using Kematome = MiniGameKematomeManager;

// The real game booted headless; the logo leaves for the Kematome minigame.
class KematomePlayTest : public minigame_test::MiniGameBootTest {
protected:
    explicit KematomePlayTest(engine::PlatformConfig config = {}) : MiniGameBootTest(config) {}

    void SetUp() override {
        Boot(&Kematome::LoadScene);
        ASSERT_TRUE(test_support::RunUntil(
            _world, [this] { return Manager() != nullptr && Manager()->stateDrag() != nullptr; }, 900));
    }
    Kematome* Manager() { return Find<Kematome>(); }
    MiniGameKematomeDrag& Drag() { return *Manager()->stateDrag(); }
    bool Dragging() { return Manager()->state() == Manager()->stateDrag(); }
    // Circles the held finger `frames` frames, `stepDeg` a frame, about the screen's middle.
    void Circle(int frames, float stepDeg) {
        for (int i = 0; i < frames && Dragging(); ++i) {
            _angle += stepDeg * 3.14159265f / 180.0f;
            const float cx = static_cast<float>(_platform.screenWidth()) * 0.5f;
            const float r = std::min(300.0f, cx * 0.7f);
            _input->Move(0, {cx + r * std::sin(_angle), 700.0f + r * std::cos(_angle)});
            Tick();
        }
    }

    float _angle = 0.0f;
};

// A smaller screen (1334 x 750, portrait 750 x 1334): the same distance in screen units.
class KematomeSmallScreenTest : public KematomePlayTest {
protected:
    KematomeSmallScreenTest() : KematomePlayTest(Config(1334, 750)) {}
};

TEST_F(KematomeSmallScreenTest, TheCapStartsTheTransitionOnASmallerScreenToo) {
    EXPECT_EQ(_platform.screenWidth(), 750);
    _input->Press(0, {375.0f, 700.0f});
    Tick();
    Circle(600, 12.0f);
    EXPECT_FALSE(Dragging()) << "the distance reached its cap";
    EXPECT_GE(Traced("kematome: finishing spin"), 1);
}

TEST_F(KematomePlayTest, ADragGathersTheHairToOneTapViewAndTheTopInLandscape) {
    EXPECT_EQ(_platform.screenWidth(), 1080) << "the game plays in portrait";
    // A still finger only drains the distance; the trigger frame counts none.
    _input->Press(0, {540.0f, 1000.0f});
    Tick(10);
    EXPECT_EQ(Drag().dragDistSumByScrUnit(), 0.0f);
    // A slow circle plays the small tornado, a fast one the large.
    Circle(20, 5.0f);
    const float dragged = Drag().dragDistSumByScrUnit();
    EXPECT_GT(dragged, 0.2f);
    Tick(30);  // held still: half a second of the touching drain, nothing added
    EXPECT_NEAR(Drag().dragDistSumByScrUnit(), std::max(0.0f, dragged - 0.3f * 0.5f), 1e-3f);
    EXPECT_GE(Played("SE_MG_Kematome_TornadoS"), 1);
    EXPECT_EQ(Played("SE_MG_Kematome_TornadoL"), 0);
    Circle(400, 12.0f);
    EXPECT_GE(Played("SE_MG_Kematome_TornadoL"), 1);
    EXPECT_FALSE(Dragging()) << "the cap starts the transition";
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Manager()->nextTapShown(); }, 600));
    EXPECT_EQ(Played("SE_MG_Kematome_Appear"), 1);
    // More finishing-state entries show no second tap view.
    Manager()->OnPomNormalAnmEnd();
    Manager()->OnPomNormalAnmEnd();
    Tick(60);
    EXPECT_EQ(Traced("kematome: tap to continue"), 1);
    _input->Release(0, {540.0f, 1000.0f});
    Tick(30);
    _input->Press(0, {540.0f, 960.0f});
    Tick(3);
    _input->Release(0, {540.0f, 960.0f});
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("scene: loaded KIV_TopUIManager") > 0; }, 900));
    Tick(5);
    EXPECT_EQ(_platform.screenWidth(), 1920) << "the KIV top is landscape";
}

TEST_F(KematomePlayTest, TheSpinEasesBackForwardsAndThePauseStopsTheDrag) {
    _input->Press(0, {540.0f, 1000.0f});
    Tick();
    // Up to the spin, then let go: the model turns on, forwards, to its start angle.
    while (Dragging() && Drag().dragDistSumByScrUnit() < Drag().dragRotBeginDragDistByScrUnit() + 0.3f) Circle(1, 12.0f);
    ASSERT_TRUE(Dragging());
    Circle(10, 12.0f);
    const float before = Drag().dragRotDeg();
    EXPECT_GT(before, Drag().dragRotDegDefault());
    _input->Release(0, {540.0f, 1000.0f});
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Drag().isEasingBack(); }, 300));
    EXPECT_LT(Drag().dragRotDeg(), Drag().dragRotDegDefault()) << "restarts one turn below the rest angle";
    float last = Drag().dragRotDeg();
    for (int i = 0; i < 30 && Drag().isEasingBack(); ++i) {
        Tick();
        EXPECT_GE(Drag().dragRotDeg(), last) << "only forwards";
        last = Drag().dragRotDeg();
    }
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return !Drag().isEasingBack(); }, 600));
    EXPECT_NEAR(Drag().dragRotDeg(), Drag().dragRotDegDefault(), 1e-3f);

    // The vertical pause: the game stops and a touch no longer drags.
    _input->PressBack();
    Tick();
    EXPECT_EQ(_world.clock().timeScale(), 0.0f);
    EXPECT_FALSE(MiniGameUtility::enableTouchInGame());
}

TEST_F(KematomePlayTest, WithoutAForwardSpeedTheSpinSnapsBackAtOnce) {
    // Tuning that spins the model backwards: no forward speed to ease back from.
    Manager()->_paramStateDrag._dragRotAngSpdMin = -90.0f;
    Manager()->_paramStateDrag._dragRotAngSpdMax = -90.0f;
    _input->Press(0, {540.0f, 1000.0f});
    Tick();
    while (Dragging() && Drag().dragDistSumByScrUnit() < Drag().dragRotBeginDragDistByScrUnit() + 0.3f) Circle(1, 12.0f);
    Circle(10, 12.0f);
    ASSERT_TRUE(Dragging());
    ASSERT_LT(Drag().dragRotLastAngSpd(), 0.0f);
    ASSERT_NE(Drag().dragRotDeg(), Drag().dragRotDegDefault());
    _input->Release(0, {540.0f, 1000.0f});
    ASSERT_TRUE(test_support::RunUntil(
        _world, [&] { return Drag().dragDistSumByScrUnit() < Drag().dragRotBeginDragDistByScrUnit(); }, 600));
    Tick();
    EXPECT_FALSE(Drag().isEasingBack());
    EXPECT_EQ(Drag().dragRotDeg(), Drag().dragRotDegDefault()) << "back at the rest angle at once";
    EXPECT_NEAR(Manager()->GetKematomeRotY(), Drag().dragRotDegDefault(), 1e-3f);
}

TEST(KematomeRules, TheFinishingSpinEndsOnTheStartAngleAfterTheCurrentTurnAndTwoMore) {
    struct Case {
        float rot, def, end;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f, 720.0f}, {10.0f, 0.0f, 1080.0f}, {360.0f, 0.0f, 1080.0f},
                                           {370.0f, 0.0f, 1440.0f}, {-20.0f, 30.0f, 750.0f}}) {
        EXPECT_FLOAT_EQ(MiniGameKematomeTransition::RotEnd(c.rot, c.def, 2.0f), c.end) << c.rot << " " << c.def;
    }
}

}  // namespace
