/*
 * Checks the small motion helpers with hand-computed numbers: smoothing, a fitted parabola, a
 * back-and-forth move, rotation shakes, a camera's visible area, a fixed world rotation and the
 * flying figure's animation. Plain value types are driven directly, while components live in a
 * fresh world per test and advance through Tick or an explicit animator update. Several tests add
 * a component to an inactive object, configure it and then activate it, because its setup must see
 * the configured values.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/matrix4x4.h"
#include "stage/gimmick/flying_man_controller.h"
#include "stage/gimmick/ignore_parent_rotation.h"
#include "stage/gimmick/parabola_2d.h"
#include "stage/gimmick/rot_shaker.h"
#include "stage/gimmick/rot_shaker_param.h"
#include "stage/gimmick/round_trip_move.h"
#include "stage/gimmick/value_smoother.h"
#include "stage/gimmick/volume_param.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(ValueSmoother, AveragesTheLastValues) {
    ValueSmoother s(4);
    EXPECT_EQ(s.Update(4.0f), 4.0f);
    // Until the window is full, only the values received count: (4 + 8) / 2 = 6.
    EXPECT_EQ(s.Update(8.0f), 6.0f);
    s.Update(0.0f);
    s.Update(0.0f);
    EXPECT_EQ(s.Update(12.0f), 5.0f);  // 8, 0, 0, 12: the 4 has dropped out
    // Warp shifts the stored values instead of replacing them: 8, 0, 0, 12 become 9, 1, 1, 13, and
    // the next update drops the 9.
    s.Warp(1.0f);
    EXPECT_EQ(s.Update(13.0f), 7.0f);  // 13, 13, 1, 1
    s.Reset(2.0f);
    EXPECT_EQ(s.entryNum(), 4);
    // Reset filled all four entries with 2, so the average is (2 + 2 + 2 + 6) / 4 = 3.
    EXPECT_EQ(s.Update(6.0f), 3.0f);
    // A capacity of zero is raised to one.
    EXPECT_EQ(ValueSmoother(0).capacity(), 1);
}

TEST(Parabola2D, ThroughThreePoints) {
    engine::World world;
    auto* p = world.CreateGameObject("Parabola")->AddComponent<Parabola2D>();
    // The points are two-dimensional; the z of 3 must come back in the computed position.
    p->transform().SetPosition({0, 0, 3});
    p->SetSeeTransform(false);
    p->SetPoints({0, 0}, {1, 1}, {2, 4});
    ASSERT_TRUE(p->CalcParabola());
    // The points lie on y = x^2, so the coefficients, highest power first, are 1, 0, 0.
    EXPECT_NEAR(p->solutions()[0], 1.0f, 1e-5f);
    EXPECT_NEAR(p->solutions()[1], 0.0f, 1e-5f);
    EXPECT_NEAR(p->solutions()[2], 0.0f, 1e-5f);
    EXPECT_EQ(p->width(), 2.0f);
    Vector3 mid = p->CalcPosFromXRatio(0.5f);
    EXPECT_NEAR(mid.x, 1.0f, 1e-6f);
    EXPECT_NEAR(mid.y, 1.0f, 1e-5f);
    EXPECT_EQ(mid.z, 3.0f);
    // Ratio 1.5 over the width of 2 gives x = 3, hence y = 9.
    EXPECT_NEAR(p->CalcPosFromXRatio(1.5f).y, 9.0f, 1e-4f);  // extrapolates

    // Two equal x values: false, previous solution kept.
    p->SetPoints({1, 5}, {1, 7}, {3, 0});
    EXPECT_FALSE(p->CalcParabola());
    EXPECT_NEAR(p->solutions()[0], 1.0f, 1e-5f);
    EXPECT_EQ(p->width(), 2.0f);
}

TEST(Parabola2D, TakesPointsFromTransformsWhenCreated) {
    engine::World world;
    engine::GameObject* t[3];
    const Vector3 at[3] = {{-1, 3, 0}, {0, 0, 0}, {2, 0, 0}};  // y = x^2 - 2x
    for (int i = 0; i < 3; ++i) {
        t[i] = world.CreateGameObject("t");
        t[i]->transform().SetPosition(at[i]);
    }
    engine::GameObject* o = world.CreateGameObject("Parabola");
    // Inactive while the transforms are assigned, so that creation already finds them and solves
    // without an explicit CalcParabola.
    o->SetActive(false);
    auto* p = o->AddComponent<Parabola2D>();
    p->SetTransforms(t[0], t[1], t[2]);
    o->SetActive(true);  // created here
    ASSERT_TRUE(p->calced());
    // 1 - 2 = -1 on the curve above.
    EXPECT_NEAR(p->CalcY(1.0f), -1.0f, 1e-5f);
    EXPECT_EQ(p->minX(), -1.0f);
    EXPECT_EQ(p->maxX(), 2.0f);
}

TEST(RoundTripMove, StatesWaitsAndArrivals) {
    RoundTripMove::TimeParam param;
    param.moveTime_FirstTime = 0.5f;
    param.waitTime_FirstTime = 0.25f;
    param.moveTime_0to1 = 1.0f;
    param.waitTime_0to1 = 0.0f;
    param.moveTime_1to0 = 0.0f;  // arrives on the first update, no division by zero
    param.waitTime_1to0 = 0.5f;
    RoundTripMove m;
    EXPECT_EQ(m.state(), RoundTripMove::State::Stop);
    m.Start(param, {-1, 0, 0}, {0, 0, 0}, {4, 0, 0});
    EXPECT_EQ(m.state(), RoundTripMove::State::MoveFirstTime);
    EXPECT_EQ(m.currentPosition(), Vector3(-1, 0, 0));

    using S = RoundTripMove::State;
    // The steps run in sequence on one mover. The first covers half of 0.5 s, so x goes from -1 to
    // -0.5; later, 0.5 s of the 1 s move from 0 to 4 gives 2. The times are binary fractions, so
    // their sums reach the limits exactly and the expected state changes do not hinge on rounding.
    struct Step {
        float dt;
        S state;
        bool changed;
        float x;
    } steps[] = {
        {0.25f, S::MoveFirstTime, false, -0.5f},
        {0.25f, S::WaitFirstTime, true, 0.0f},   // arrived exactly
        {0.125f, S::WaitFirstTime, false, 0.0f},
        {0.125f, S::Move0to1, true, 0.0f},       // wait reached: the move starts, not yet advanced
        {0.5f, S::Move0to1, false, 2.0f},
        {0.5f, S::Wait0to1, true, 4.0f},
        {0.0f, S::Move1to0, true, 4.0f},         // a zero wait starts on the next update
        {0.0f, S::Wait1to0, true, 0.0f},         // zero move time
        {0.5f, S::Move0to1, true, 0.0f},
    };
    int i = 0;
    for (const Step& s : steps) {
        m.Update(s.dt);
        EXPECT_EQ(m.state(), s.state) << "step " << i;
        // The flag holds for a single update: it is false again on the next one unless the state
        // changes once more.
        EXPECT_EQ(m.justStateChange(), s.changed) << "step " << i;
        EXPECT_NEAR(m.currentPosition().x, s.x, 1e-5f) << "step " << i;
        ++i;
    }
    m.Stop();
    m.Update(1.0f);
    EXPECT_EQ(m.state(), S::Stop);
    EXPECT_FALSE(m.justStateChange());
}

TEST(RoundTripMove, CurveProgressIsClampedToTheSegment) {
    RoundTripMove::TimeParam param;
    param.moveTime_FirstTime = 1.0f;
    // A progress of 1.2 would overshoot to x = 12; the position must stop at 10. The state stays
    // on the move because elapsed time, 0.5 of 1 s, decides arrival rather than the curve.
    param.moveSpeedCurve_FirstTime = engine::AnimationCurve::Constant(0, 1, 1.2f);
    RoundTripMove m;
    m.Start(param, {0, 0, 0}, {10, 0, 0}, {20, 0, 0});
    m.Update(0.5f);
    EXPECT_EQ(m.currentPosition().x, 10.0f);
    EXPECT_EQ(m.state(), RoundTripMove::State::MoveFirstTime);
}

// Two targets with different resting rotations, 0 and 10 degrees about z, so a shake that ended by
// resetting to identity would fail on the second. The world comes first and is used by the
// constructor to create the objects the raw pointers refer to.
class RotShakerTest : public ::testing::Test {
protected:
    RotShakerTest() {
        for (int i = 0; i < 2; ++i) {
            targets[i] = world.CreateGameObject("Target");
            targets[i]->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 10.0f * i));
        }
        shaker = world.CreateGameObject("Shaker")->AddComponent<RotShaker>();
        shaker->SetTargets({targets[0], targets[1]});
    }
    engine::World world;
    engine::GameObject* targets[2] = {};
    RotShaker* shaker = nullptr;
    RotShakerParam param{RotShaker::Param{0.5f, {0, 0, 20}, 10, 0.0f, false, engine::Ease::Unset}};
};

TEST_F(RotShakerTest, PlaysForItsDurationAndEndsUnshaken) {
    ASSERT_TRUE(shaker->Play(param.param()));
    EXPECT_TRUE(shaker->isPlaying());
    world.Tick(0.125);
    EXPECT_NE(targets[0]->transform().localRotation(), engine::Quaternion::identity());
    // Counts the tick above, so four ticks of 0.125 s make up the 0.5 s. The limit of 20 keeps a
    // shake that never ends from hanging the test.
    int frames = 1;
    while (shaker->isPlaying() && frames < 20) {
        world.Tick(0.125);
        ++frames;
    }
    EXPECT_EQ(frames, 4);  // 0.5 s
    EXPECT_EQ(targets[0]->transform().localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(targets[1]->transform().localRotation(), engine::Quaternion::Euler(0, 0, 10.0f));
}

TEST_F(RotShakerTest, ReplayRestartsFromTheUnshakenRotationAndKillStops) {
    shaker->Play(param.param());
    world.Tick(0.125);
    world.Tick(0.125);
    shaker->Play(param.param());  // finishes the first shake at once
    // Checked before another tick: the replay must capture the resting rotation, not the shaken
    // one, or the offset would become permanent.
    EXPECT_EQ(targets[1]->transform().localRotation(), engine::Quaternion::Euler(0, 0, 10.0f));
    EXPECT_TRUE(shaker->isPlaying());
    world.Tick(0.125);
    world.Tick(0.125);
    world.Tick(0.125);
    // Three ticks are 0.375 s, short of 0.5 s. Had the first shake's two ticks counted, the total
    // of 0.625 s would have ended it.
    EXPECT_TRUE(shaker->isPlaying());  // the new shake runs its full time
    shaker->Kill();
    EXPECT_FALSE(shaker->isPlaying());
    EXPECT_EQ(targets[1]->transform().localRotation(), engine::Quaternion::Euler(0, 0, 10.0f));

    RotShaker* empty = world.CreateGameObject("Empty")->AddComponent<RotShaker>();
    engine::ScopedLogCapture log;
    // Without targets there is nothing to shake, so Play reports false.
    EXPECT_FALSE(empty->Play(param.param()));
}

TEST(VolumeParam, FrameAreaAtDistance) {
    // 90 degrees vertical, aspect 2, at (0, 0, -10) looking along +z: at distance
    // 10 the view spans x -20..20, y -10..10.
    VolumeParam v;
    engine::Matrix4x4 proj = engine::Matrix4x4::Perspective(90.0f, 2.0f, 0.3f, 1000.0f);
    Nu::Math::AABB2D box = v.CalcFrameAreaInWorld({0, 0, -10}, engine::Quaternion::identity(), proj, 10.0f);
    // The default area spans 0.1 to 0.9 of the view's width and 0.2 to 0.8 of its height: -20 +
    // 0.1 * 40 = -16 and -10 + 0.2 * 20 = -6.
    EXPECT_NEAR(box.min.x, -16.0f, 1e-3f);
    EXPECT_NEAR(box.min.y, -6.0f, 1e-3f);
    EXPECT_NEAR(box.max.x, 16.0f, 1e-3f);
    EXPECT_NEAR(box.max.y, 6.0f, 1e-3f);
    VolumeParam full({0, 0}, {1, 1});
    box = full.CalcFrameAreaInWorld({5, 1, -10}, engine::Quaternion::identity(), proj, 20.0f);
    // Doubling the distance to 20 doubles the half extents to 40 and 20, and the camera's own x
    // and y shift the box.
    EXPECT_NEAR(box.min.x, 5.0f - 40.0f, 1e-2f);
    EXPECT_NEAR(box.max.y, 1.0f + 20.0f, 1e-2f);
}

TEST(IgnoreParentRotation, KeepsWorldRotation) {
    engine::World world;
    engine::GameObject* parent = world.CreateGameObject("Parent");
    engine::GameObject* child = world.CreateGameObject("Child", &parent->transform());
    child->SetActive(false);
    child->AddComponent<IgnoreParentRotation>()->SetRotation({0, 90, 0});
    child->SetActive(true);
    // Turning the parent carries the child along; the tick gives the component its chance to
    // restore the world rotation.
    parent->transform().SetRotation(engine::Quaternion::Euler(0, 0, 45));
    world.Tick(0.125);
    engine::Quaternion want = engine::Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(engine::Quaternion::Angle(child->transform().rotation(), want), 0.0f, 0.05f);
}

TEST(FlyingManController, PlaysStatesOnLayerZeroOfItsAnimator) {
    engine::World world;
    engine::GameObject* o = world.CreateGameObject("FlyingMan");
    auto* c = o->AddComponent<FlyingManController>();
    {
        engine::ScopedLogCapture log;
        // The object has no Animator yet. The one added below is found without SetAnimator,
        // because the lookup is repeated on each call.
        EXPECT_FALSE(c->Fly());
        EXPECT_TRUE(log.Contains("no animator"));
    }
    std::string error;
    // Both layers have a "Flying" state, so a request reaching the wrong layer would show up as
    // layer 1 leaving "Rest".
    auto controller = engine::AnimatorController::Parse(R"({"name": "FlyingMan", "layers": [
        {"states": [{"name": "Idle"}, {"name": "Flying", "loop": true}, {"name": "Punch"}]},
        {"name": "Face", "states": [{"name": "Rest"}, {"name": "Flying"}]}]})", error);
    ASSERT_TRUE(controller) << error;
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(*controller);
    EXPECT_TRUE(c->Fly());
    // A zero-length update lets the requested state take effect without advancing time.
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Flying"));
    EXPECT_EQ(animator->GetCurrentStateName(1), "Rest") << "other layers keep their state";
    EXPECT_TRUE(c->Punch());
    animator->Update(0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Punch");
}

}  // namespace
