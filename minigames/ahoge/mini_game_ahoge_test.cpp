/*
 * Drives the Ahoge minigame in two ways. The play tests boot the whole game, send finger moves
 * frame by frame and read the outcome from traces, sounds and the manager. The rule tests make a
 * bare world with a single component and call its judging or sampling code directly, which allows
 * exact values without a scene.
 */
#include <cmath>

#include "engine/camera/camera.h"
#include "foundation/scene/scene_loader.h"
#include "minigames/ahoge/mini_game_ahoge.h"
#include "tests/minigames/minigame_boot_test.h"

namespace {

using Ahoge = MiniGameAhogeSceneManager;

// The real game booted headless; the logo leaves for the Ahoge minigame.
class AhogePlayTest : public minigame_test::MiniGameBootTest {
protected:
    // The spin centre (the accepting area) on the portrait screen, and a point below the strand.
    static constexpr engine::Vector2 kCentre{540.0f, 1145.0f};
    static constexpr engine::Vector2 kBelow{540.0f, 600.0f};

    void SetUp() override {
        Boot(&Ahoge::LoadScene);
        // The tests count pinches from here on, so no touch may be sent before the game has begun
        // to wait for one.
        ASSERT_TRUE(test_support::RunUntil(_world, [this] { return Traced("ahoge: wait for a pinch") > 0; }, 900));
    }
    Ahoge* Manager() { return Find<Ahoge>(); }
    // `turns` circles of 300 pixels about the spin centre, clockwise or not.
    void Circle(float turns, bool clockwise) {
        // One step is 10 degrees, so 36 frames make a turn and three turns take 108. The loop
        // counts from 1 and skips the top of the circle, where the finger is expected to be
        // already.
        const int frames = static_cast<int>(turns * 36.0f);
        for (int i = 1; i <= frames; ++i) {
            // Angle 0 is the top and y grows upwards, so x takes the sine: at 90 degrees clockwise
            // the finger is at (840, 1145).
            const float a = static_cast<float>(i) * 10.0f * 3.14159265f / 180.0f * (clockwise ? 1.0f : -1.0f);
            _input->Move(0, {kCentre.x + 300.0f * std::sin(a), kCentre.y + 300.0f * std::cos(a)});
            Tick();
        }
    }

};

TEST_F(AhogePlayTest, APinchWithSpinsBothWaysIsJudgedAtTheReleaseAndReturnsInLandscape) {
    EXPECT_EQ(_platform.screenWidth(), 1080) << "the game plays in portrait";
    // Put down below the strand and slid onto it: nothing starts.
    _input->Press(0, kBelow);
    Tick();
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 54.5 cover the 545 pixels from 600 up to the centre at 1145.
        _input->Move(0, {kBelow.x, kBelow.y + 54.5f * static_cast<float>(i)});
        Tick();
    }
    Tick(5);
    EXPECT_EQ(Traced("ahoge: pinch"), 0);
    _input->Release(0, kCentre);
    Tick(3);

    _input->Press(0, kCentre);
    Tick();
    EXPECT_EQ(Traced("ahoge: pinch"), 1);
    // Goes to the top of the circle first, so that Circle begins without a jump.
    _input->Move(0, {kCentre.x, kCentre.y + 300.0f});
    Tick();
    Circle(3.0f, true);
    Circle(3.0f, false);
    MiniGameAhogeGuruRecognizer* guru = Manager()->guruRecognizer();
    // The disks are turned by physics and can lag the finger, so they get time to run before the
    // counts are read.
    Tick(30);
    EXPECT_GT(guru->rotNumRight, 0) << "clockwise drives the right disk";
    EXPECT_GT(guru->rotNumLeft, 0) << "counter-clockwise the left";
    // A pinch far below the head pulls as if it lay at the lowest height.
    _input->Move(0, {540.0f, 100.0f});
    Tick(30);
    const Rope* rope = Manager()->_keController.Get()->rope();
    EXPECT_NEAR(rope->points().back().y, 1.0f, 1e-4f) << "the strand's tip held at the lowest pinch height";
    // Read before the release, since the trace is matched with this number in it; the test does
    // not fix how many turns six circles give.
    const int turns = guru->rotNumLeft + guru->rotNumRight;
    _input->Release(0, {540.0f, 100.0f});
    Tick();
    ASSERT_EQ(Traced("ahoge: release: turns " + std::to_string(turns)), 1) << "both disks' turns are added";
    EXPECT_EQ(Played("SE_MG_Ahoge_Release"), 1);
    EXPECT_EQ(Played("SE_MG_Common_ReleaseButton"), 1);

    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Manager()->nextTapShown(); }, 300));
    Tick(30);
    _input->Press(0, {540.0f, 960.0f});
    Tick(3);
    _input->Release(0, {540.0f, 960.0f});
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("scene: loaded KIV_TopUIManager") > 0; }, 900));
    Tick(5);
    EXPECT_EQ(_platform.screenWidth(), 1920) << "the KIV top is landscape";
}

TEST_F(AhogePlayTest, TheVerticalPauseEndsAPinchAsARelease) {
    _input->Press(0, kCentre);
    Tick(5);
    // The finger stays down, so the release traced below can come only from the pause.
    _input->PressBack();
    Tick(2);
    EXPECT_EQ(_world.clock().timeScale(), 0.0f) << "the vertical pause stops the game";
    EXPECT_EQ(Traced("ahoge: release"), 1) << "touches disabled while pinching: a release";
    EXPECT_TRUE(Manager()->finished());
}

TEST(AhogeRules, TheStyleAndFaceFollowTurnsPullAndTheRareDraw) {
    engine::World world;
    auto* m = world.CreateGameObject("Ahoge")->AddComponent<Ahoge>();
    using K = MiniGameAhogeKeController::KeType;
    using F = MiniGameAhogeFaceAnimController::FaceType;
    using G = Ahoge::GuruguruAmount;
    struct Case {
        int turns;
        float ratio;
        K ke;
        F face;
        G amount;
    };
    // The rows sit on both sides of the limits: 0 and 1 turns, 4 and 5 turns, ratios 0.49 and 0.5.
    for (const Case& c : std::vector<Case>{{0, 0.5f, K::Straight, F::Normal, G::Small},
                                           {1, 0.5f, K::Wave, F::Normal, G::Middle},
                                           {4, 0.9f, K::Wave, F::Normal, G::Middle},
                                           {5, 1.0f, K::Spring, F::Bad, G::Large},
                                           {0, 0.49f, K::Rampage, F::Bad, G::Small},
                                           {3, 0.0f, K::Curl, F::Good, G::Middle},
                                           {9, 0.2f, K::Circle, F::Bad, G::Large}}) {
        // The draw of 0 is the lowest, yet 0 is not below the default percentage of 0, so no row
        // can turn rare.
        const Ahoge::PlayResult r = m->EvaluatePlayResult(c.turns, c.ratio, 0);
        EXPECT_EQ(r.keType, c.ke) << c.turns << " " << c.ratio;
        EXPECT_EQ(r.faceType, c.face) << c.turns << " " << c.ratio;
        EXPECT_EQ(r.guruguruAmount, c.amount) << c.turns;
        EXPECT_EQ(r.pinching, c.ratio >= 0.5f) << "a ratio equal to the threshold is pulled";
    }
    // _unkoPercentage 0: never, whatever the draw in [0, 100); 100: always.
    for (int draw : {0, 1, 50, 99}) EXPECT_NE(m->EvaluatePlayResult(2, 0.7f, draw).keType, K::Unko) << draw;
    m->_unkoPercentage = 100;
    for (int draw : {0, 50, 99}) {
        // Without the rare style, 2 turns at 0.7 give Wave and Normal, so the draw is seen to
        // override both.
        const Ahoge::PlayResult r = m->EvaluatePlayResult(2, 0.7f, draw);
        EXPECT_EQ(r.keType, K::Unko) << draw;
        EXPECT_EQ(r.faceType, F::Good);
    }
    m->_unkoPercentage = 3;
    // With 3 percent, a draw of 2 is still rare and 3 no longer is.
    EXPECT_EQ(m->EvaluatePlayResult(0, 0.0f, 2).keType, K::Unko);
    EXPECT_NE(m->EvaluatePlayResult(0, 0.0f, 3).keType, K::Unko);
}

TEST(AhogeRules, TheSpinDetectorsFirstSampleOnlySetsTheReference) {
    engine::World world;
    auto* guru = world.CreateGameObject("Guru")->AddComponent<MiniGameAhogeGuruRecognizer>();
    world.Tick();
    // Measured from a zero vector, this would be a push of length 5.
    guru->UpdatePosition(false, true, {3.0f, 4.0f});
    EXPECT_FALSE(guru->forceInfo().dirty) << "no force measured from the zero vector";
    guru->UpdatePosition(false, true, {3.5f, 4.0f});
    EXPECT_TRUE(guru->forceInfo().dirty);
    guru->UpdatePosition(false, false, {9.0f, 9.0f});
    EXPECT_FALSE(guru->forceInfo().dirty) << "a sample without a held touch pushes nothing";
}

}  // namespace
