/*
 * Exercises tweens through the handles a world's manager gives out, checking values, callbacks and
 * handle state at chosen moments. A fixture holds one world, its manager and a float with read and
 * write counters. Tests advance time in one of two ways: stepping the manager directly with exact
 * times, or running whole world frames where the clock's time scale or object destruction matters.
 * Later tests cover sequences, reuse of dropped storage and path lists, and the path component.
 * Times such as 0.25 and 0.5 s are exact in binary, so many results are compared for equality.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween_kinds.h"

namespace engine {
namespace {

// One frame at 60 per second, so 30 steps make half a second. The sum of many such steps is
// rounded, which is why mid-way values reached this way are compared with a tolerance.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    // Must stay declared before the manager reference, since members are initialised in
    // declaration order and the manager is fetched from this world. The seed 7 is repeated in the
    // rotation shake test, which compares against a generator seeded alike.
    World world{7};
    TweenManager& tm = TweenManager::Of(world);
    float value = 0.0f;
    int writes = 0;
    int reads = 0;

    // Tweens the fixture's float from whatever it holds at the start. Both lambdas count their
    // calls, so a test can prove that a delayed or paused tween has not even read the value, let
    // alone written it.
    TweenHandle FloatTo(float end, float duration) {
        return tm.To([this] { ++reads; return value; }, [this](float v) { ++writes; value = v; }, end, duration);
    }
    // Goes straight to the manager and passes the same time as scaled and unscaled, so the world's
    // clock plays no part and no world frame is run.
    void Steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) tm.Step(dt, dt);
    }
};

TEST_F(TweenTest, ManagerIsOnePerWorldAndSteppedInTheFrame) {
    EXPECT_EQ(&TweenManager::Of(world), &tm);
    EXPECT_EQ(&TweenManager::Install(world), &tm);
    World other;
    EXPECT_NE(&TweenManager::Of(other), &tm);

    int completes = 0;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // Half of the 1 s tween: 30 frames of 1/60 s give fraction 0.5, and 0.5 of 10 is 5 under the
    // linear ease.
    world.RunFrames(30);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    world.RunFrames(29);
    EXPECT_EQ(completes, 0);
    world.RunFrames(1);  // the 60th frame of a 1 s tween ends it, exactly on the end value
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    // Further frames after the end must not fire the completion callback a second time.
    world.RunFrames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tm.activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(1.0f, 1.0f);
    Steps(1, 0.25f);
    // The out-quad curve is 1 - (1 - k)², so at k = 0.25 it gives 1 - 0.5625 = 0.4375. A linear
    // default would give 0.25.
    EXPECT_FLOAT_EQ(value, 0.4375f);
}

TEST_F(TweenTest, ScaledTweenFreezesAtTimeScaleZeroAndUnscaledRuns) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    bool unscaledDone = false;
    tm.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    tm.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
        .SetUnscaled()
        .OnComplete([&] { unscaledDone = true; });
    // Needs real world frames, because the frame's scaled and unscaled times differ only there. At
    // scale zero the first tween gets no time while the second finishes its 0.5 s; 31 frames leave
    // one spare beyond the 30 needed.
    world.clock().SetTimeScale(0.0f);
    world.RunFrames(31);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(unscaledDone);
    world.clock().SetTimeScale(1.0f);
    world.RunFrames(31);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, KillWithoutCompleteStopsSilentlyAndWithCompleteWritesTheEnd) {
    int completes = 0;
    TweenHandle a = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Steps(1, 0.5f);
    EXPECT_TRUE(a.Kill());
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(a.Kill());
    // If the kill had not held, 1.5 s more would carry the value to 10 and fire the callback; it
    // stays at the 5 written at the half-way step.
    Steps(3, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completes, 0);

    TweenHandle b = FloatTo(20.0f, 1.0f).OnComplete([&] { ++completes; });
    Steps(1, 0.1f);
    // Completing after a tenth of the time writes the exact end at once and runs the callback
    // inside the call, before another step.
    EXPECT_TRUE(b.Complete());
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completes, 1);
    Steps(2);
    // Once dropped, the handle is inert.
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_FALSE(b.Kill(true));
    // Setters on a stale handle still return it, so a whole chain can be written without checking
    // whether the tween exists.
    b.SetEase(Ease::InBack).SetDelay(1.0f).OnComplete([&] { ++completes; }).Pause();
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillWithCompleteBeforeStartStillReadsTheStartAndEnds) {
    int completes = 0;
    TweenHandle h = FloatTo(3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completes; });
    // The tween is still waiting out its delay, yet completing it skips the wait, writes 3 and
    // fires the callback once.
    EXPECT_TRUE(h.Kill(true));
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, FillTweenKilledDuringItsDelayWritesNothing) {
    bool started = false;
    TweenHandle h = FloatTo(1.0f, 0.5f).SetDelay(1.0f).OnStart([&] { started = true; });
    // 50 frames are about 0.83 s, inside the 1 s delay. A waiting tween already counts as active
    // and playing, though its getter has not been called.
    Steps(50);
    EXPECT_TRUE(h.isActive());
    EXPECT_TRUE(h.isPlaying());
    h.Kill();
    // These frames bring the total to 2.5 s, past the 1.5 s at which the tween would have ended,
    // so zero reads and writes come from the kill and not from the delay.
    Steps(100);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(started);
}

TEST_F(TweenTest, DelayPostponesStartAndCarriesTheRemainder) {
    value = 2.0f;
    FloatTo(4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 3.0f;  // read when the tween starts, not when it is made
    Steps(1, 0.25f);
    EXPECT_EQ(writes, 0);
    Steps(1, 0.5f);  // 0.25 s past the delay
    // Time past the delay is not lost: 0.25 + 0.5 - 0.5 leaves 0.25 s, and 3 + (4 - 3) * 0.25 =
    // 3.25. A start value taken at creation would give 2.5 instead.
    EXPECT_FLOAT_EQ(value, 3.25f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstStep) {
    int completes = 0;
    FloatTo(7.0f, 0.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(writes, 0);
    // A step of no time at all is enough, but a step is needed: making the tween writes nothing.
    Steps(1, 0.0f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, FadeToTheValueAlreadyShownStillCompletesAfterItsTime) {
    Color shown{0.2f, 0.3f, 0.4f, 1.0f};
    bool done = false;
    // Start and end alpha are both 1, so no change is visible. The tween must still take its full
    // 0.5 s, 30 frames, because callers may rely on the callback for timing.
    tm.ToAlpha([&] { return shown; }, [&](Color c) { shown = c; }, 1.0f, 0.5f).OnComplete([&] { done = true; });
    Steps(29);
    EXPECT_FALSE(done);
    Steps(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(shown, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
}

TEST_F(TweenTest, AlphaTweenKeepsColourChangedMeanwhile) {
    Color shown{1.0f, 1.0f, 1.0f, 0.0f};
    tm.ToAlpha([&] { return shown; }, [&](Color c) { shown = c; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Steps(1, 0.5f);
    // Changed from outside between two writes. The next write reads the colour back and replaces
    // the alpha alone, so red stays 0 while alpha reaches 0.75.
    shown.r = 0.0f;
    Steps(1, 0.25f);
    EXPECT_EQ(shown.r, 0.0f);
    EXPECT_FLOAT_EQ(shown.a, 0.75f);
}

TEST_F(TweenTest, EveryValueAndTransformKindReachesHalfwayAndExactEnd) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* o = world.CreateGameObject("o", &parent->transform());
    Transform& t = o->transform();
    Vector2 v2;
    Vector3 v3;
    Color col = Color::black();

    struct Case {
        std::string name;
        std::function<TweenHandle()> make;
        std::function<void()> checkHalf;
        std::function<void()> checkEnd;
    };
    const Vector3 e{1.0f, 2.0f, 3.0f};
    auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; };
    // Rows share one transform, so each transform row's make sets the state it starts from, and
    // does so when the loop calls it rather than while the table is built. The parent sits at x =
    // 10, hence the world end (12, 2, 0) is expected as local (2, 2, 0). The local x row changes y
    // to 7 at the half-way check and expects 7 at the end, which shows that a one-axis move leaves
    // the other axes alone.
    std::vector<Case> cases = {
        {"vector2", [&] { return tm.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, 4}, 1); },
         [&] { EXPECT_EQ(v2, (Vector2{1, 2})); }, [&] { EXPECT_EQ(v2, (Vector2{2, 4})); }},
        {"vector3", [&] { return tm.To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, e, 1); },
         [&] { EXPECT_TRUE(near(v3, e * 0.5f)); }, [&] { EXPECT_EQ(v3, e); }},
        {"colour", [&] { return tm.To([&] { return col; }, [&](Color c) { col = c; }, Color{1, 0, 1, 0}, 1); },
         [&] { EXPECT_FLOAT_EQ(col.r, 0.5f); EXPECT_FLOAT_EQ(col.a, 0.5f); },
         [&] { EXPECT_EQ(col, (Color{1, 0, 1, 0})); }},
        {"move", [&] { t.SetPosition({10, 0, 0}); return tm.Move(t, {12, 2, 0}, 1); },
         [&] { EXPECT_TRUE(near(t.position(), {11, 1, 0})); }, [&] { EXPECT_EQ(t.localPosition(), (Vector3{2, 2, 0})); }},
        {"local move", [&] { t.SetLocalPosition({}); return tm.LocalMove(t, e, 1); },
         [&] { EXPECT_TRUE(near(t.localPosition(), e * 0.5f)); }, [&] { EXPECT_EQ(t.localPosition(), e); }},
        {"local x",
         [&] { t.SetLocalPosition({0, 5, 6}); return tm.LocalMoveX(t, 4, 1); },
         [&] { t.SetLocalPosition({t.localPosition().x, 7, 6}); EXPECT_FLOAT_EQ(t.localPosition().x, 2); },
         [&] { EXPECT_EQ(t.localPosition(), (Vector3{4, 7, 6})); }},
        {"local rotate",
         [&] { t.SetLocalRotation({}); return tm.LocalRotate(t, {0, 90, 0}, 1); },
         [&] { EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 45, 0)), 0, 0.05f); },
         [&] { EXPECT_EQ(t.localRotation(), Quaternion::Euler(0, 90, 0)); }},
        {"rotate about world y",
         [&] { t.SetRotation(Quaternion::Euler(30, 0, 0)); return tm.RotateAroundWorldY(t, 180, 1); },
         [&] {
             // Half of the 180 degree turn. The turn stands on the left of the product, so it is
             // applied after the 30 degree tilt and about the world's vertical, not the tilted
             // one.
             Quaternion want = Quaternion::AngleAxis(90, Vector3::up()) * Quaternion::Euler(30, 0, 0);
             EXPECT_NEAR(Quaternion::Angle(t.rotation(), want), 0, 0.05f);
         },
         [&] {
             Quaternion want = Quaternion::AngleAxis(180, Vector3::up()) * Quaternion::Euler(30, 0, 0);
             EXPECT_NEAR(Quaternion::Angle(t.rotation(), want), 0, 0.05f);
         }},
        {"scale x", [&] { t.SetLocalScale({1, 2, 3}); return tm.ScaleX(t, 3, 1); },
         [&] { EXPECT_FLOAT_EQ(t.localScale().x, 2); }, [&] { EXPECT_EQ(t.localScale(), (Vector3{3, 2, 3})); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenHandle h = c.make().SetEase(Ease::Linear);
        // Two steps of 0.5 s sum to exactly 1, so the second must end the tween with no rounding
        // left over. Linear ease makes the half-way values plain midpoints.
        Steps(1, 0.5f);
        c.checkHalf();
        EXPECT_TRUE(h.isActive());
        Steps(1, 0.5f);
        c.checkEnd();
        EXPECT_FALSE(h.isActive());
    }
}

TEST_F(TweenTest, TargetDeathKillsWithoutCompletion) {
    GameObject* o = world.CreateGameObject("target");
    int completes = 0;
    TweenHandle generic = FloatTo(1.0f, 1.0f).SetTarget(o).OnComplete([&] { ++completes; });
    TweenHandle move = tm.LocalMove(o->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    world.RunFrames(10);
    int writesBefore = writes;
    // The generic tween is bound through SetTarget and the move by its transform, so both routes
    // are tested. Destruction waits for the flush, hence the allowance of one more write below.
    world.Destroy(o);
    world.RunFrames(1);  // destroyed in this frame's flush
    world.RunFrames(60);
    EXPECT_FALSE(generic.isActive());
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(completes, 0);
    EXPECT_LE(writes, writesBefore + 1);
}

TEST_F(TweenTest, KillOnDisableLinkAndKillTweensOf) {
    GameObject* o = world.CreateGameObject("panel");
    TweenHandle linked = FloatTo(1.0f, 1.0f).SetLink(o, LinkBehaviour::KillOnDisable);
    // Tied to the object but without a disable link, so it outlives the deactivation that kills
    // the first tween.
    TweenHandle plain = tm.LocalMove(o->transform(), {1, 0, 0}, 1.0f);
    Steps(2);
    o->SetActive(false);
    Steps(1);
    EXPECT_FALSE(linked.isActive());
    EXPECT_TRUE(plain.isActive());
    // One, not two: the linked tween is already gone and is not counted again. The complete flag
    // makes the surviving move write its end position.
    EXPECT_EQ(tm.KillTweensOf(o, true), 1);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, PauseAndPlayAndPerTweenTimeScale) {
    // At time scale 2 a step of 0.25 s counts as 0.5 s, so two played steps finish the 1 s tween.
    // The five steps between them fall in the pause and must add nothing.
    TweenHandle h = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    h.Pause();
    EXPECT_FALSE(h.isPlaying());
    EXPECT_TRUE(h.isActive());
    Steps(5, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    h.Play();
    Steps(1, 0.25f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenOrMakeNewOnes) {
    int updates = 0;
    // Declared apart from its assignment because the callback captures it by reference and uses it
    // later, when it already holds the handle.
    TweenHandle self;
    self = FloatTo(1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    float chained = 0.0f;
    FloatTo(1.0f, 0.1f).OnComplete([&] {
        // Made while the manager is stepping, so adding a tween must not disturb the running loop.
        // The new one has zero duration and gets its first step later, well within the ten steps
        // taken here.
        tm.To([&] { return chained; }, [&](float v) { chained = v; }, 2.0f, 0.0f);
    });
    Steps(10);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.isActive());
    EXPECT_EQ(chained, 2.0f);
}

TEST_F(TweenTest, JumpEndsExactlyOnTimeWithHopsOverTheEasedLine) {
    GameObject* o = world.CreateGameObject("box");
    Transform& t = o->transform();
    bool done = false;
    TweenHandle h = tm.LocalJump(t, {3.0f, 1.0f, -2.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    // With two jumps each hop covers half of the fraction, so 0.25 is a peak: the line height 0.25
    // * 1 plus the full power of 2.
    Steps(1, 0.25f);  // top of the first hop
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 0.25f + 2.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, -0.5f, 1e-5f);
    Steps(1, 0.25f);  // between hops: on the line
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-5f);
    Steps(1, 0.125f);
    // Fraction 0.625 is a quarter of the way into the second hop, where the arc has 4 * 0.25 *
    // 0.75 = 0.75 of its height.
    EXPECT_NEAR(t.localPosition().y, 0.625f + 2.0f * 0.75f, 1e-5f);
    EXPECT_FALSE(done);

    // With the default ease, 60 frames of a 1 s jump end on the exact point.
    GameObject* w = world.CreateGameObject("coin");
    w->transform().SetPosition({1, 1, 1});
    bool worldDone = false;
    TweenHandle j = tm.Jump(w->transform(), {4.0f, -1.5f, 2.0f}, 3.0f, 1, 1.0f).OnComplete([&] { worldDone = true; });
    world.RunFrames(59);
    EXPECT_FALSE(worldDone);
    EXPECT_TRUE(j.isActive());
    world.RunFrames(1);
    EXPECT_TRUE(worldDone);
    EXPECT_EQ(w->transform().position(), (Vector3{4.0f, -1.5f, 2.0f}));
    // The first jump had 0.375 s left and was carried to its end by the same world frames.
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localPosition(), (Vector3{3.0f, 1.0f, -2.0f}));
    (void)h;
}

TEST(JumpHopTest, HopHeightTable) {
    struct Case {
        float k;
        int jumps;
        float h;
    };
    // The expected heights follow the parabola 4f(1 - f), with f the fractional part of k times
    // the jump count: 0.25 with one jump gives 0.75, and 1/6 with three gives f = 0.5, the peak.
    // The last row asks that a count of zero act like one jump.
    const Case cases[] = {{0.0f, 1, 0.0f}, {0.5f, 1, 1.0f}, {0.25f, 1, 0.75f}, {1.0f, 1, 0.0f},
                          {0.25f, 2, 1.0f}, {0.5f, 2, 0.0f}, {1.0f / 6.0f, 3, 1.0f}, {0.5f, 0, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(JumpTween::HopHeight(c.k, 1.0f, c.jumps), c.h, 1e-5f) << c.k;
}

TEST_F(TweenTest, RotationShakeUsesTheSharedRandomAndCompletesToTheRestRotation) {
    GameObject* o = world.CreateGameObject("enemy");
    Transform& t = o->transform();
    const Quaternion rest = Quaternion::Euler(0, 30, 0);
    t.SetLocalRotation(rest);
    Random fresh(7);
    // The first number a stream seeded like the fixture's world yields. If the shake took nothing
    // from that stream, the world's next draw below would equal it.
    const std::uint32_t firstDraw = fresh.NextUInt();
    TweenHandle h = tm.ShakeRotation(t, 1.0f, {0, 0, 20}, 10, 90, true);
    Steps(1, 0.12f);
    EXPECT_GT(Quaternion::Angle(t.localRotation(), rest), 1.0f);
    EXPECT_NE(world.random().NextUInt(), firstDraw);  // the shake has drawn from the world's stream
    EXPECT_TRUE(h.Complete());
    // Completion must restore the rest rotation exactly, not merely come close, or repeated shakes
    // would let an object drift.
    EXPECT_EQ(t.localRotation(), rest);

    // The same seed gives the same shake.
    auto sample = [](std::uint64_t seed) {
        // A new world per call starts the random stream afresh, so equal seeds must give bit-equal
        // rotations after one step.
        World w(seed);
        GameObject* g = w.CreateGameObject("g");
        TweenManager& m = TweenManager::Of(w);
        m.ShakeRotation(g->transform(), 0.5f, {10, 10, 10}, 8, 45, false).SetEase(Ease::Linear);
        m.Step(0.2f, 0.2f);
        return g->transform().localRotation();
    };
    EXPECT_EQ(sample(3), sample(3));
    EXPECT_NE(sample(3), sample(4));
}

TEST_F(TweenTest, SequenceTimingCallbacksAndChaining) {
    GameObject* o = world.CreateGameObject("ui");
    Transform& t = o->transform();
    std::vector<std::string> log;
    float alpha = 0.0f;
    auto fade = [&](float to, float d) {
        return tm.To([&] { return alpha; }, [&](float v) { alpha = v; }, to, d).SetEase(Ease::Linear);
    };
    // The timeline built below: fade in 0 to 0.5 s, interval to 1.5, fade out to 2.0. The joined x
    // move starts with the fade out at 1.5 and ends at 1.75; the inserted move runs from 0.25 to
    // 0.5. Callbacks sit at 1.0 and 2.0, and neither they nor the overlapping moves lengthen the 2
    // s total.
    SequenceHandle s = tm.CreateSequence();
    s.OnStart([&] { log.push_back("start"); }).OnComplete([&] { log.push_back("complete"); });
    ASSERT_TRUE(s.Append(fade(1.0f, 0.5f).OnComplete([&] { log.push_back("in"); })));
    ASSERT_TRUE(s.AppendInterval(1.0f));
    ASSERT_TRUE(s.Append(fade(0.0f, 0.5f)));
    ASSERT_TRUE(s.Join(tm.LocalMoveX(t, 4.0f, 0.25f).SetEase(Ease::Linear)));
    ASSERT_TRUE(s.Insert(0.25f, tm.LocalMove(t, {0, 1, 0}, 0.25f).SetEase(Ease::Linear)));
    ASSERT_TRUE(s.InsertCallback(1.0f, [&] { log.push_back("hold"); }));
    ASSERT_TRUE(s.AppendCallback([&] { log.push_back("end"); }));
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);

    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Steps(1, 0.25f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(t.localPosition(), (Vector3{0, 1, 0}));
    // Reaches 1.0 s, inside the interval: nothing moves, but the callback placed exactly there has
    // to fire in this step, not the next.
    Steps(2, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "in", "hold"}));
    Steps(2, 0.25f);  // 1.5 s: the fade-out and the x move start together
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // The x move is over at 1.75 s and keeps the y of 1 left by the inserted move, since it writes
    // x alone.
    EXPECT_EQ(t.localPosition(), (Vector3{4, 1, 0}));
    EXPECT_TRUE(s.isActive());
    Steps(1, 0.25f);
    EXPECT_EQ(alpha, 0.0f);
    // At 2.0 s the final callback comes before the sequence's own completion, although both fall
    // in the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "in", "hold", "end", "complete"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, SequenceChildStartsFromWhereThePreviousChildEnded) {
    GameObject* o = world.CreateGameObject("enemy");
    Transform& t = o->transform();
    SequenceHandle s = tm.CreateSequence();
    s.Append(tm.LocalJump(t, {2, 0, 0}, 1.0f, 1, 0.5f));
    s.Append(tm.LocalMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear));
    Steps(1, 0.75f);  // one big step crosses the boundary
    // The jump uses 0.5 s and leaves x at 2; the other 0.25 s is half of the move, so 2 + (5 - 2)
    // * 0.5 = 3.5. Had the move read its start when it was made, x would be 2.5.
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);
}

TEST_F(TweenTest, SequenceCompositionRulesAndKill) {
    // Refused calls return false and also log, so the messages are captured here and checked to be
    // present.
    ScopedLogCapture capture;
    SequenceHandle s = tm.CreateSequence();
    TweenHandle child = FloatTo(1.0f, 1.0f);
    ASSERT_TRUE(s.Append(child));
    EXPECT_FALSE(s.Append(child));  // already nested
    EXPECT_FALSE(child.Kill());      // nested tweens go with their sequence
    EXPECT_TRUE(child.isActive());
    TweenHandle started = FloatTo(2.0f, 1.0f);
    // This step matters to the checks below: it starts both the sequence and the lone tween, and a
    // started one can neither accept children nor become one.
    Steps(1);
    EXPECT_FALSE(s.Append(FloatTo(1.0f, 1.0f)));  // the sequence has begun
    EXPECT_FALSE(s.Append(TweenHandle{}));
    SequenceHandle other = tm.CreateSequence();
    EXPECT_FALSE(other.Append(started));  // already playing on its own
    EXPECT_FALSE(other.Append(other));
    EXPECT_FALSE(capture.lines().empty());

    int completes = 0;
    s.OnComplete([&] { ++completes; });
    // Ends the nested tween along with the sequence, without completion, so the callback stays
    // silent.
    EXPECT_TRUE(s.Kill());
    EXPECT_FALSE(child.isActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, SequenceCompleteRunsEveryChildAndCallback) {
    ScopedLogCapture capture;
    std::vector<std::string> log;
    SequenceHandle inner = tm.CreateSequence();
    inner.Append(FloatTo(5.0f, 1.0f).OnComplete([&] { log.push_back("child"); }));
    SequenceHandle outer = tm.CreateSequence();
    outer.AppendInterval(0.5f);
    outer.Append(inner);
    EXPECT_FALSE(inner.AppendInterval(1.0f));  // nested: its length is fixed
    outer.AppendCallback([&] { log.push_back("cb"); });
    outer.OnComplete([&] { log.push_back("outer"); });
    EXPECT_FLOAT_EQ(outer.duration(), 1.5f);
    Steps(1, 0.1f);
    // Only 0.1 s has passed, still inside the opening interval. Completing runs the remaining
    // timeline in order, so the inner child ends before the callback and the outer completion
    // comes last.
    EXPECT_TRUE(outer.Complete());
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "cb", "outer"}));
    Steps(1);
    EXPECT_EQ(tm.activeCount(), 0);
}

TEST_F(TweenTest, PausedSequenceWaitsForPlayAndEmptySequenceCompletesAtOnce) {
    SequenceHandle s = tm.CreateSequence();
    s.Append(FloatTo(1.0f, 0.5f).SetEase(Ease::Linear));
    s.Pause();
    Steps(10);
    // The nested tween must not be stepped by the manager on its own, or it would write while its
    // sequence is paused.
    EXPECT_EQ(writes, 0);
    s.Play();
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);

    bool done = false;
    tm.CreateSequence().OnComplete([&] { done = true; });
    // With no children the length is zero, so a step of zero time completes it.
    Steps(1, 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DroppedTweensStorageServesANewOneAndTheOldHandleStaysInert) {
    TweenHandle old = FloatTo(1.0f, 1.0f);
    // Kept for an address comparison only; it is not dereferenced after the tween is dropped.
    const Tween* oldStorage = old.Get();
    old.Kill();
    Steps(1);  // dropped: its storage and slot are free
    float other = 0.0f;
    int completes = 0;
    TweenHandle fresh = tm.To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f);
    fresh.SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_EQ(fresh.Get(), oldStorage);  // the pooled storage is taken again
    // Same storage, yet different handles: an address alone cannot tell the two tweens apart, so a
    // handle must also know which use of the storage it belongs to.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old.Get(), nullptr);
    // Every call through the stale handle leaves the new tween alone.
    old.SetTimeScale(0.0f).SetDelay(5.0f).SetEase(Ease::InQuad).Pause().OnComplete([&] { completes += 10; });
    EXPECT_FALSE(old.Kill());
    EXPECT_FALSE(old.Complete());
    // Any of the stale calls taking effect would show: a time scale of 0 or the pause would freeze
    // the new tween, and the delay would hold it past the steps below.
    EXPECT_TRUE(fresh.isPlaying());
    Steps(30);
    EXPECT_NEAR(other, 2.0f, 1e-4f);
    Steps(30);
    EXPECT_EQ(other, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, PathsMadeAfterADroppedPathUseOnlyTheirOwnPoints) {
    GameObject* o = world.CreateGameObject("route");
    Transform& t = o->transform();
    const std::vector<Vector3> longPath{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 5, 0}};
    // Killed before its first step, so the object is still at the origin when the next path
    // starts.
    tm.Path(t, longPath, 1.0f, true).Kill();
    Steps(1);
    const std::vector<Vector3> shortPath{{2, 0, 0}};
    TweenHandle h = tm.Path(t, shortPath, 1.0f, true);
    Steps(1, 0.5f);
    // Half of the single 2-unit leg. Points or lengths left over from the longer path would change
    // the total length and so this position.
    EXPECT_EQ(t.localPosition(), (Vector3{1, 0, 0}));
    Steps(1, 0.5f);
    EXPECT_EQ(t.localPosition(), (Vector3{2, 0, 0}));
    EXPECT_FALSE(h.isActive());
}

// More paths at once than the manager keeps lists for, some longer than a kept
// list holds: each follows its own points, twice over as the lists come back.
TEST_F(TweenTest, ManyPathsAtOnceFollowTheirOwnPoints) {
    for (int round = 0; round < 2; ++round) {
        std::vector<Transform*> movers;
        std::vector<TweenHandle> handles;
        for (int i = 0; i < 7; ++i) {
            std::vector<Vector3> points;
            // Path i gets 6i + 1 points along x, from 1 up to 37 of them, so its last point is (6i
            // + 1, i, 0). The vector goes out of scope before the first step, so a tween has to
            // hold its own copy.
            for (int p = 1; p <= 6 * i + 1; ++p) points.push_back({static_cast<float>(p), static_cast<float>(i), 0});
            Transform& t = world.CreateGameObject("route")->transform();
            movers.push_back(&t);
            handles.push_back(tm.Path(t, points, 1.0f, true));
        }
        Steps(1, 0.5f);
        Steps(1, 0.5f);
        for (int i = 0; i < 7; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(movers[at]->localPosition(), (Vector3{static_cast<float>(6 * i + 1), static_cast<float>(i), 0}))
                << "round " << round << " path " << i;
            EXPECT_FALSE(handles[at].isActive());
        }
        Steps(1);
    }
}

TEST(TweenWorldTest, HandlesGoStaleWithTheirWorld) {
    TweenHandle h;
    {
        World w;
        float v = 0.0f;
        // Long enough at 10 s to be running still when the world goes out of scope, so the handle
        // outlives a live tween and must report inactive instead of reaching into freed memory.
        h = TweenManager::Of(w).To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f);
        w.RunFrames(2);
        EXPECT_TRUE(h.isActive());
    }
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(h.Kill());
    World again;
    EXPECT_EQ(TweenManager::Of(again).activeCount(), 0);
}

TEST_F(TweenTest, PathComponentRestartsPausesAndScalesTime) {
    GameObject* o = world.CreateGameObject("route");
    o->transform().SetLocalPosition({1, 0, 0});
    auto* path = o->AddComponent<PathTween>();
    path->SetPath({{3, 0, 0}, {3, 2, 0}}, 1.0f);
    EXPECT_FALSE(path->isPlaying());
    path->Restart();
    EXPECT_TRUE(path->isPlaying());
    Steps(1, 0.5f);  // half of a 4-unit polyline
    EXPECT_EQ(o->transform().localPosition(), (Vector3{3, 0, 0}));
    path->Pause();
    Steps(1, 0.5f);
    EXPECT_FALSE(path->isPlaying());
    EXPECT_EQ(o->transform().localPosition(), (Vector3{3, 0, 0}));
    // Restart moves the object back at once, before another step, and clears the pause.
    path->Restart();  // back to the remembered start
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 0, 0}));
    // Applies to the tween already running: 0.5 s at half speed is a quarter of the path, 1 of 4
    // units, so x goes from 1 to 2.
    path->SetTimeScale(0.5f);
    Steps(1, 0.5f);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{2, 0, 0}));
    // 0.5 s at scale 4 counts as 2 s, more than the 0.75 s left; the excess is cut off and the
    // path stops on its last point.
    path->SetTimeScale(4.0f);
    Steps(1, 0.5f);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{3, 2, 0}));
    EXPECT_FALSE(path->isPlaying());
}

}  // namespace
}  // namespace engine
