// The hand-written shot targets of the fit street's start, met by the real
// player in the authored street scene: each wakes, moves and reacts to its fit
// as the street shows it.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/shot_target/shot_target_area_activated.h"
#include "actions/shot_target/shot_target_ground_runners.h"
#include "actions/shot_target/shot_target_group_set_pieces.h"
#include "actions/shot_target/shot_target_manager.h"
#include "actions/shot_target/shot_target_rope_and_kite.h"
#include "actions/shot_target/shot_target_simple.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/world_audio.h"
#include "tests/player_run/player_road_stage.h"

namespace {

// Fixture that plays the street from an asset copy whose FitStreetMap01_00 scene is taken from the
// shipped FitStreetMap01_00UP. World audio goes to a recording sink, so tests can count sounds as
// well as watch states and speeds.
class HandWrittenTargetRoadTest : public player_run_test::PlayerRoadStageTest {
protected:
    std::string Root() const override {
        return stage_test::AssetCopy(
            "hand_written_targets",
            {{"Scenes/FitStreetMap01_00.json", stage_test::ShippedAsset("Scenes/FitStreetMap01_00UP.json")}});
    }
    void SetUp() override {
        PlayerRoadStageTest::SetUp();
        WorldAudio::Of(*world).SetSink(&_sink);
    }
    void TearDown() override {
        // Detached while the world still exists, because the sink belongs to the fixture and the
        // base tear-down comes next.
        WorldAudio::Of(*world).SetSink(nullptr);
        PlayerRoadStageTest::TearDown();
    }
    // Counts a request whether it was recorded as Play, Silent or Missing, so a test checks that
    // the sound was asked for and not how the sink resolved it.
    int Sounds(const std::string& id) const {
        int n = 0;
        for (const auto& e : _sink.events()) {
            const bool played =
                e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing;
            if (played && e.id == id) ++n;
        }
        return n;
    }
    template <class T>
    T* Find() const {
        return world->FindObjectOfType<T>();
    }
    // Pom at x, standing still (the run paused, its landing speed 0 as in a hazard that stops him) or running.
    void PomAt(float x, bool still) {
        player->SetSystemMovePause(still);
        if (player->playerMove() != nullptr) player->playerMove()->set_playerStatusMoveSpdRatio(still ? 0.0f : 1.0f);
        PlacePom(x, 2);
    }
    // Frames until `pred` holds (at most `max`).
    template <class P>
    int RunFramesUntil(P pred, int max) {
        // The condition is tested before each frame, so the result is 0 when it already holds. A
        // result of max may also mean that it never held.
        int n = 0;
        while (n < max && !pred()) {
            Frame();
            ++n;
        }
        return n;
    }
    float PomX() const { return player->transform().position().x; }
    float Dt() const { return world->clock().deltaTime(); }
    // A missing body also reads as 0, so a check for zero speed needs a moving check beside it.
    static float VelX(const engine::Component* c) {
        const auto* b = c->GetComponent<engine::Rigidbody2D>();
        return b != nullptr ? b->velocity().x : 0.0f;
    }
    // Delivers the hit directly, with no bullet in flight, and drops the returned anchors. Tests
    // that look at the anchors call OnHitBullet themselves.
    static void Fit(ShotTargetBase* t) {
        ShotTargetBase::OnHitEffectInfo info;
        t->OnHitBullet(info);
    }
    // False for a missing child too, so only a true result proves that the child exists.
    static bool Active(const engine::Transform* t, const char* child) {
        const engine::Transform* c = t->Find(child);
        return c != nullptr && c->gameObject().activeInHierarchy();
    }
    // Pom's current run speed relative to the default.
    float Ratio() const { return player->moveVelocity().x / player->defaultSpdX(); }

    engine::RecordingAudioSink _sink;
};

TEST_F(HandWrittenTargetRoadTest, ChildRunsOnlyWhenPomIsNearStopsWithHimAndRunsOnFittedAtTheAfterSpeed) {
    ASSERT_TRUE(StartRun(true));
    auto* child = Find<ShotTargetChildDada>();
    ASSERT_NE(child, nullptr);
    const float x0 = child->transform().position().x;
    PomAt(x0 - 20.0f, false);
    Frame(20);
    EXPECT_FLOAT_EQ(VelX(child), 0.0f) << "Pom beyond _moveStartDistance (9)";
    // Measured from where the child is now; 5 is inside the start distance of 9, while the 20
    // above was outside it.
    PomAt(child->transform().position().x - 5.0f, false);
    Frame(10);
    EXPECT_NEAR(VelX(child), 4.0f * Ratio(), 0.05f);
    // Passing Pom's own x keeps him in place and changes only whether he runs.
    PomAt(PomX(), true);
    Frame(10);
    EXPECT_NEAR(VelX(child), 0.0f, 1e-4f) << "Pom standing still stops the run";
    Fit(child);
    EXPECT_TRUE(child->isFitAlready());
    PomAt(PomX(), false);
    Frame(10);
    // The fit swaps the base speed from 4 to 1.5, but the run still scales with Pom: at a ratio of
    // 1 the child moves at 1.5.
    EXPECT_NEAR(VelX(child), 1.5f * Ratio(), 0.05f);
}

TEST_F(HandWrittenTargetRoadTest, TurtleSwimsWithPomAndFittedRunsAtItsOwnSpeedsInTheWaterThenOnLand) {
    ASSERT_TRUE(StartRun(true));
    auto* turtle = Find<ShotTargetTurtle>();
    ASSERT_NE(turtle, nullptr);
    ASSERT_NE(turtle->pond(), nullptr) << "placed in the street's background pond";
    const float x0 = turtle->transform().position().x;
    PomAt(x0 - 20.0f, false);
    Frame(10);
    EXPECT_EQ(turtle->state(), ShotTargetTurtle::State::Wait);
    EXPECT_FLOAT_EQ(VelX(turtle), 0.0f);
    PomAt(x0 - 8.0f, false);
    Frame(10);
    EXPECT_EQ(turtle->state(), ShotTargetTurtle::State::Swim);
    // Before the fit the swim follows Pom's ratio with a base speed of 1; the fitted speeds below
    // are absolute, which is why they are checked with Pom standing still.
    EXPECT_NEAR(VelX(turtle), 1.0f * Ratio(), 0.05f);
    // Fitted, Pom standing still changes nothing: the water speed, then the land speed.
    Fit(turtle);
    EXPECT_EQ(turtle->state(), ShotTargetTurtle::State::Run);
    EXPECT_TRUE(Active(&turtle->transform(), "After"));
    PomAt(PomX(), true);
    Frame(2);
    EXPECT_NEAR(VelX(turtle), 2.0f, 1e-3f) << "_moveSpeedAfterWater in its pond";
    // Waits for the speed itself, since the frame at which the turtle leaves the pond depends on
    // the scene. The position check after it confirms that it really travelled more than 4 to the
    // right.
    ASSERT_TRUE(RunUntil([&] { return std::fabs(VelX(turtle) - 3.0f) < 1e-3f; }, 300))
        << "_moveSpeedAfter once out of the water and on the ground";
    EXPECT_GT(turtle->transform().position().x, x0 + 4.0f);
    // A relocation brings it back to waiting, weightless.
    turtle->Relocate();
    EXPECT_EQ(turtle->state(), ShotTargetTurtle::State::Wait);
    EXPECT_FALSE(turtle->isFitAlready());
}

TEST_F(HandWrittenTargetRoadTest, DrunkardWalksItsSegmentsFromBeforeItsPlacementTurningWithoutRestartingTheStep) {
    ASSERT_TRUE(StartRun(true));
    auto* d = Find<ShotTargetDrunkard>();
    ASSERT_NE(d, nullptr);
    const float start = d->transform().position().x;
    // Sum of the segments is -0.1: the walk starts 0.1 to the right of the placement.
    const float placement = start - 0.1f;
    engine::Animator* anim = d->transform().Find("Before")->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    // Placed 9 before the walk's start, from where the drunkard has to set off within 30 frames.
    PomAt(start - 9.0f, false);
    ASSERT_TRUE(RunUntil([&] { return d->state() == ShotTargetDrunkard::State::Move; }, 30));
    Frame();
    EXPECT_EQ(anim->GetCurrentStateName(0), "walk_L") << "first segment -1.5";
    // A paused stage freezes the walk.
    manager->SetPause(true);
    // Taken after the pause is set, so the 20 frames that follow must add nothing to it.
    const float frozen = d->moveValue();
    Frame(20);
    EXPECT_FLOAT_EQ(d->moveValue(), frozen);
    manager->SetPause(false);
    ASSERT_TRUE(RunUntil([&] { return d->moveIdx() == 1; }, 600));
    Frame();
    EXPECT_EQ(anim->GetCurrentStateName(0), "walk_R");
    // One frame after the turn, a restarted clip would be back near 0; a time above 0.05 shows
    // that walk_R took over the phase of walk_L.
    EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, 0.05f) << "the step cycle goes on";
    ASSERT_TRUE(RunUntil([&] { return d->moveIdx() == 4; }, 900));
    // Index 4 is reached once the segments are walked: from placement + 0.1, their sum of -0.1
    // leads back to the placement. The tolerance covers the frame in which the last segment ends.
    EXPECT_NEAR(d->transform().position().x, placement, 0.15f) << "all segments end at the placement";
}

TEST_F(HandWrittenTargetRoadTest, DrunkardWithoutSegmentsOrSpeedStandsStill) {
    ASSERT_TRUE(StartRun(true));
    auto* d = Find<ShotTargetDrunkard>();
    ASSERT_NE(d, nullptr);
    ShotTargetDrunkardParam empty;
    empty._moveStartDist = 10.0f;
    ShotTargetDrunkardParam noTime;  // Σ + _moveStartDist = 0: the walk would take no time
    // A single segment of -1 plus a start distance of 1 gives 0, the other way besides an empty
    // list to get no usable speed.
    noTime._randMoveX = {-1.0f};
    noTime._moveStartDist = 1.0f;
    for (const ShotTargetDrunkardParam* p : {&empty, &noTime}) {
        d->SetParam(p);
        // Relocated after each change of tuning, so both cases begin from a fresh placement.
        d->Relocate();
        // Half a unit is within both start distances, 10 and 1, so it is the tuning and not the
        // distance that keeps him waiting.
        PomAt(d->transform().position().x - 0.5f, false);
        Frame(10);
        EXPECT_EQ(d->state(), ShotTargetDrunkard::State::Wait);
        EXPECT_FLOAT_EQ(d->moveSpeed(), 0.0f);
        // Guards against a speed divided by zero time, which would spread into the position as
        // infinity or NaN.
        EXPECT_TRUE(std::isfinite(d->transform().position().x));
    }
    d->SetParam(nullptr);  // the local tunings end with this test
}

TEST_F(HandWrittenTargetRoadTest, PoliceAndThiefReactToEachOthersFit) {
    ASSERT_TRUE(StartRun(true));
    std::vector<ShotTargetPoliceAndTheif*> both = world->FindObjectsOfType<ShotTargetPoliceAndTheif>();
    ASSERT_EQ(both.size(), 2u);
    // The search order is not relied on: the type decides which of the two is the police.
    ShotTargetPoliceAndTheif* police = both[0]->type() == ShotTargetPoliceAndTheif::Type::Police ? both[0] : both[1];
    ShotTargetPoliceAndTheif* thief = police == both[0] ? both[1] : both[0];
    PomAt(police->transform().position().x - 9.0f, false);
    ASSERT_TRUE(RunUntil([&] { return police->state() == ShotTargetPoliceAndTheif::State::Run; }, 30));
    EXPECT_EQ(thief->state(), ShotTargetPoliceAndTheif::State::Run) << "the police starts both";
    ShotTargetBase::OnHitEffectInfo info;
    // Called without the Fit helper because the returned anchors matter here: this pair leaves
    // both empty.
    police->OnHitBullet(info);
    EXPECT_EQ(info.fitTextPos, nullptr);
    EXPECT_EQ(info.fitEffectPos, nullptr);
    EXPECT_TRUE(thief->isFitAlready()) << "the thief counts as fitted";
    EXPECT_FALSE(thief->isTargetable());
    EXPECT_EQ(thief->state(), ShotTargetPoliceAndTheif::State::Escape);
    Frame(10);
    // Sampled ten frames into the escape and compared 30 frames later, so a constant speed would
    // fail.
    const float v1 = VelX(thief);
    Frame(30);
    EXPECT_GT(VelX(thief), v1) << "it speeds up";
    ASSERT_TRUE(RunUntil([&] { return !Active(&thief->transform(), "Before"); }, 900)) << "hidden once off view";

    // Both are relocated, since one fit changed the state of both. The second half then tests the
    // opposite direction, where the thief's fit marks the police as fitted.
    police->Relocate();
    thief->Relocate();
    EXPECT_FALSE(police->isFitAlready());
    Fit(thief);
    EXPECT_TRUE(police->isFitAlready());
    EXPECT_TRUE(Active(&police->transform(), "After2"));
    EXPECT_FALSE(Active(&police->transform(), "Before"));
}

TEST_F(HandWrittenTargetRoadTest, MermaidWakesInHerAreaLeapsFromEachLandingAndStopsWithPom) {
    ASSERT_TRUE(StartRun(true));
    auto* m = Find<ShotTargetMermaid>();
    ASSERT_NE(m, nullptr);
    const float x0 = m->transform().position().x;
    PomAt(x0 - 20.0f, false);
    Frame(5);
    EXPECT_EQ(m->state(), ShotTargetMermaid::State::WaitForActivate);
    EXPECT_FALSE(m->isTargetable());
    // At 20 away she was asleep and not aimable; 9 is near enough to wake her.
    PomAt(x0 - 9.0f, false);
    ASSERT_TRUE(RunUntil([&] { return m->state() == ShotTargetMermaid::State::Move; }, 10));
    EXPECT_TRUE(m->isTargetable());
    // The base stays put during a leap and moves on at a landing, so a change of its x serves
    // below as the landing signal.
    const engine::Vector2 base = m->moveBasePosition();
    // The first landing: the next leap starts at the end point of this one, 4 on.
    ASSERT_TRUE(RunUntil([&] { return m->moveBasePosition().x != base.x; }, 300));
    EXPECT_FLOAT_EQ(m->moveBasePosition().x, base.x + 4.0f);
    EXPECT_FLOAT_EQ(m->moveBasePosition().y, base.y);
    EXPECT_FLOAT_EQ(m->splashPos().x, base.x + 4.0f);
    EXPECT_FLOAT_EQ(m->splashPos().y, 0.0f);
    EXPECT_FLOAT_EQ(m->transform().position().x, base.x + 4.0f) << "she lands on the end point";
    const engine::Vector2 second = m->moveBasePosition();
    ASSERT_TRUE(RunUntil([&] { return m->moveBasePosition().x != second.x; }, 300));
    // Each base must be the exact end point of the leap before. If it were taken from wherever the
    // last frame left her, the overshoot would add up and show here.
    EXPECT_FLOAT_EQ(m->moveBasePosition().x, second.x + 4.0f) << "no creep at the next leap";
    PomAt(PomX(), true);
    // A few frames let the stop take effect before the position to hold is recorded.
    Frame(3);
    const engine::Vector3 held = m->transform().position();
    Frame(20);
    EXPECT_FLOAT_EQ(m->transform().position().x, held.x) << "she stops while Pom stands still";
}

TEST_F(HandWrittenTargetRoadTest, FlyingHeroFliesAtTheOffsetWithPomStillAndFasterByTheCurveOnceFitted) {
    ASSERT_TRUE(StartRun(true));
    auto* h = Find<ShotTargetFlyingMan>();
    ASSERT_NE(h, nullptr);
    PomAt(h->transform().position().x + 3.0f, true);
    ASSERT_TRUE(RunUntil([&] { return h->state() == ShotTargetFlyingMan::State::Go; }, 10));
    // One frame passes in Go before measuring, so the frame of the change of state is not part of
    // the average.
    Frame();
    float x = h->transform().position().x;
    Frame(30);
    // Speed is measured as distance over time: 30 frames at 2 units per second. With Pom still,
    // his run adds nothing.
    EXPECT_NEAR((h->transform().position().x - x) / (30.0f * Dt()), 2.0f, 0.01f) << "moveSpdXOfs with Pom still";
    Fit(h);
    EXPECT_EQ(h->happyAmount(), 100);
    Frame(90);  // the curve's time (1.5 s) is over: its last value, 3, stays
    x = h->transform().position().x;
    Frame(30);
    // The offset of 2 times the curve's last value of 3 gives 6.
    EXPECT_NEAR((h->transform().position().x - x) / (30.0f * Dt()), 6.0f, 0.05f);
}

TEST_F(HandWrittenTargetRoadTest, HammockFallsWhenPomMeetsItsAreaAndCrashesBelowGroundOrShowsTheFitAtItsPlacement) {
    ASSERT_TRUE(StartRun(true));
    std::vector<ShotTargetHammock*> hs = world->FindObjectsOfType<ShotTargetHammock>();
    ASSERT_EQ(hs.size(), 2u);
    // The left one of the two sleepers is tested, whatever order the search returns.
    ShotTargetHammock* h = hs[0]->transform().position().x < hs[1]->transform().position().x ? hs[0] : hs[1];
    const float x0 = h->transform().position().x;
    PomAt(x0 - 6.0f, true);
    Frame(60);  // the street's second sleeper falls and crashes from here
    EXPECT_EQ(h->state(), ShotTargetHammock::State::Before);
    // The counts are taken after the other sleeper has made its sounds, so the checks below
    // compare with this baseline and not with zero.
    const int falls = Sounds("SE_SFT_Hammock_Falling");
    const int crashes = Sounds("SE_SFT_Hammock_Crash");
    // The trigger lies between the two distances: 6 away leaves the sleeper in place, 4 away
    // starts the fall.
    PomAt(x0 - 4.0f, true);
    ASSERT_TRUE(RunUntil([&] { return h->state() == ShotTargetHammock::State::FallingDown; }, 5));
    EXPECT_EQ(Sounds("SE_SFT_Hammock_Falling"), falls + 1);
    ASSERT_TRUE(RunUntil([&] { return h->state() == ShotTargetHammock::State::Dropped; }, 120));
    EXPECT_LT(h->fallingDownObj()->transform().localPosition().y, 0.0f);
    EXPECT_FALSE(h->isTargetable());
    EXPECT_EQ(Sounds("SE_SFT_Hammock_Crash"), crashes + 1);
    EXPECT_TRUE(Active(&h->transform(), "Dropped"));

    h->Relocate();
    PomAt(x0 - 4.0f, true);
    ASSERT_TRUE(RunUntil([&] { return h->state() == ShotTargetHammock::State::FallingDown; }, 5));
    // Lets the fall get under way, so the fit lands in the middle of it.
    Frame(10);
    Fit(h);
    EXPECT_EQ(h->state(), ShotTargetHammock::State::After);
    EXPECT_TRUE(Active(&h->transform(), "After"));
    EXPECT_FALSE(Active(&h->transform(), "FallingDown"));
    // The fitted look appears at height 2 and not at the height to which the sleeper had fallen.
    EXPECT_FLOAT_EQ(h->transform().Find("After")->localPosition().y, 2.0f) << "at its placement";
    Frame(60);
    // Still one above the baseline: that one is the crash of the first, unfitted fall.
    EXPECT_EQ(Sounds("SE_SFT_Hammock_Crash"), crashes + 1) << "a fitted sleeper does not crash";
}

TEST_F(HandWrittenTargetRoadTest, RopeSwingerSwingsThreeTimesAndFittedLetsGoOnceAtTheReleaseAngle) {
    ASSERT_TRUE(StartRun(true));
    auto* t = Find<ShotTargetTarzan>();
    ASSERT_NE(t, nullptr);
    PomAt(t->transform().position().x - 2.0f, false);
    ASSERT_TRUE(RunUntil([&] { return t->state() == ShotTargetTarzan::State::Go; }, 5));
    // The three swings run 300 to 240 in Go, 240 to 300 in Back and 300 to 270 in Go2, which ends
    // the motion.
    EXPECT_NEAR(t->angle(), 300.0f, 1.0f);
    const float pivot = t->startPos().x;
    ASSERT_TRUE(RunUntil([&] { return t->state() == ShotTargetTarzan::State::Back; }, 300));
    EXPECT_FLOAT_EQ(t->angle(), 240.0f);
    EXPECT_FLOAT_EQ(t->startPos().x, pivot + 2.0f) << "the pivot moves by _moveCenterX";
    // Fitted at 240, at the start of Back. The release angle of 285 lies further along the same
    // swing, so the jump comes before Back ends at 300.
    Fit(t);
    ASSERT_TRUE(RunUntil([&] { return t->isJump(); }, 300));
    EXPECT_GE(t->angle(), 285.0f);
    EXPECT_EQ(t->state(), ShotTargetTarzan::State::Back) << "lets go in Back";
    const engine::Vector3 v = t->jumpVelocity();
    EXPECT_GT(v.x, 0.0f);
    PomAt(PomX(), true);
    const engine::Vector3 at = t->body()->position();
    Frame(10);
    const engine::Vector3 moved = t->body()->position() - at;
    // After the release the body keeps the velocity read above: ten frames cover ten times v.x
    // times the frame time, even though Pom has stopped.
    EXPECT_NEAR(moved.x, v.x * 10.0f * Dt(), 1e-3f) << "flies on with Pom still";
    PomAt(PomX(), false);
    // The rope goes on with its swings after the jump; Pom runs again here to carry it through Go2
    // to the end.
    ASSERT_TRUE(RunUntil([&] { return t->state() == ShotTargetTarzan::State::Go2; }, 300));
    EXPECT_FLOAT_EQ(t->angle(), 300.0f);
    ASSERT_TRUE(RunUntil([&] { return t->state() == ShotTargetTarzan::State::End; }, 300));
    EXPECT_FLOAT_EQ(t->angle(), 270.0f);
    EXPECT_TRUE(t->Deletable(nullptr));
}

TEST_F(HandWrittenTargetRoadTest, KiteFliesAwayAtItsAngleOnceFitted) {
    ASSERT_TRUE(StartRun(true));
    auto* k = Find<ShotTargetKite>();
    ASSERT_NE(k, nullptr);
    const engine::Vector3 p0 = k->transform().position();
    Frame(30);
    // Compared exactly: an unfitted kite must not drift at all.
    EXPECT_EQ(k->transform().position().x, p0.x);
    Fit(k);
    Frame(60);
    const engine::Vector3 d = k->transform().position() - p0;
    // Both parts are 1.414 in size, so the kite leaves up and to the left at 45 degrees with a
    // speed of about 2, since 1.414 squared twice is about 4.
    EXPECT_NEAR(d.x, -1.414f * 60.0f * Dt(), 0.01f);
    EXPECT_NEAR(d.y, 1.414f * 60.0f * Dt(), 0.01f);
}

TEST_F(HandWrittenTargetRoadTest, FirstDanceFitGrowsTheTroupeByOneCopyAtTheNextRelocate) {
    ASSERT_TRUE(StartRun(true));
    auto* d = Find<ShotTargetDanceAwa>();
    ASSERT_NE(d, nullptr);
    // Read from the class and not from this object, so the test needs the count to stand at 3 on
    // entry.
    EXPECT_EQ(ShotTargetDanceAwa::dancerNum(), 3);
    d->Relocate();
    EXPECT_EQ(d->instancedObjNum(), 3) << "no copy before a fit";
    Fit(d);
    // The fit raises the count at once, but the fourth dancer is only made by the relocation that
    // follows.
    EXPECT_EQ(ShotTargetDanceAwa::dancerNum(), 4);
    EXPECT_TRUE(d->walking());
    d->Relocate();
    ASSERT_EQ(d->instancedObjNum(), 4);
    const engine::GameObject* copy = d->instancedObj()[3].Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    const engine::Vector3 g = d->groupObj()->transform().position();
    const engine::Vector2 spread = d->SpreadOf(4);  // half width 4, depth 1 with density 2, aspect 2
    EXPECT_FLOAT_EQ(spread.x, 4.0f);
    EXPECT_FLOAT_EQ(spread.y, 1.0f);
    const engine::Vector3 c = copy->transform().position();
    EXPECT_LE(std::fabs(c.x - g.x), spread.x);
    // Copies are spread to both sides in x but only towards smaller z: here within 4 of the group
    // in x, and from 0 to 1 in front of or behind it in z, never past the group's own z.
    EXPECT_LE(c.z, g.z);
    EXPECT_GE(c.z, g.z - spread.y);
    EXPECT_FLOAT_EQ(c.y, g.y);
}

TEST_F(HandWrittenTargetRoadTest, VolleyballFailureOnTheOtherPlayerThenARallyThatCrossesEverySecond) {
    ASSERT_TRUE(StartRun(true));
    auto* v = Find<ShotTargetVBallBeach>();
    ASSERT_NE(v, nullptr);
    ShotTargetVBallBeachPlayers* p = v->active();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(v->obstacle(), nullptr);
    // Hitting the other player first shows the failure looks on both, yet leaves the target open:
    // it does not count as fitted and can still be aimed at.
    v->obstacle()->HitKedama();
    EXPECT_EQ(v->fitState(), ShotTargetVBallBeach::FitState::Failure);
    EXPECT_TRUE(p->_wpFailureFitObj.Get()->activeSelf());
    EXPECT_TRUE(p->_cpFailureFitObj.Get()->activeSelf());
    EXPECT_FALSE(v->isFitAlready());
    EXPECT_TRUE(v->isTargetable());
    Fit(v);
    EXPECT_TRUE(v->isFitAlready());
    EXPECT_FALSE(p->_wpFailureFitObj.Get()->activeSelf());
    EXPECT_TRUE(p->_wpSuccessFitObj.Get()->activeSelf());
    EXPECT_TRUE(p->_cpSuccessFitObj.Get()->activeSelf());
    EXPECT_EQ(v->lastTosser(), p->_wpSuccessFitAnimator.Get()) << "the waiting player tosses first";
    const Parabola2D* path = p->_ballParabola.Get();
    Frame();
    // The first toss starts at the low x end of the parabola, the waiting player's side.
    EXPECT_NEAR(v->ball()->transform().position().x, path->minX(), 0.1f);
    const bool dir = v->ballPassDir();
    const int frames = RunFramesUntil([&] { return v->ballPassDir() != dir; }, 120);
    // The direction can only be seen to change on a whole frame, so the measured second may be off
    // by up to two frames either way.
    EXPECT_NEAR(frames * Dt(), 1.0f, 2.5f * Dt()) << "across in a second";
    EXPECT_EQ(v->lastTosser(), p->_cpSuccessFitAnimator.Get()) << "the other one tosses back";
    RunFramesUntil([&] { return v->ballPassDir() == dir; }, 120);
    EXPECT_EQ(v->lastTosser(), p->_wpSuccessFitAnimator.Get());
}

TEST_F(HandWrittenTargetRoadTest, BatterIsPitchedTwoBallsAtOnceSwingsAtThemAndFittedHitsThemAway) {
    ASSERT_TRUE(StartRun(true));
    auto* b = Find<ShotTargetBaseball>();
    ASSERT_NE(b, nullptr);
    const float bx = b->transform().position().x;
    // Starts before both triggers, so that no ball has been pitched yet.
    PomAt(bx - 12.0f, true);
    Frame(3);
    ASSERT_NE(b->ballPool(), nullptr);
    EXPECT_EQ(b->pitchState(), ShotTargetBaseball::PITCH_STATE::FIRST);
    PomAt(bx - 2.5f, true);  // past both triggers (-7, -3) in one frame
    EXPECT_EQ(b->pitchState(), ShotTargetBaseball::PITCH_STATE::END);
    std::vector<ShotTargetBaseball_Ball*> balls;
    for (auto* ball : world->FindObjectsOfType<ShotTargetBaseball_Ball>()) {
        // Balls of other batters in the street are left out by their owner.
        if (ball->owner() == b) balls.push_back(ball);
    }
    ASSERT_EQ(balls.size(), 2u);
    ShotTargetBaseball_Ball* ball = balls[0];
    Frame();
    EXPECT_FLOAT_EQ(ball->moveVec().x, -10.0f) << "beforeBallSpeed with Pom still";
    const int swings = b->swingCount();
    ASSERT_TRUE(RunUntil([&] { return ball->transform().position().x < bx + 0.5f; }, 120));
    Frame(3);
    EXPECT_GT(b->swingCount(), swings) << "the unfitted batter swings at a passing ball";

    b->Relocate();
    // The batter is not hit himself: his fit comes from a sibling object, reached through their
    // common parent.
    auto* target = b->transform().parent()->Find("BatterTarget")->gameObject().GetComponent<ShotTargetSimple>();
    ASSERT_NE(target, nullptr);
    Fit(target);
    EXPECT_TRUE(b->isFit());
    PomAt(bx - 12.0f, true);
    // From -12 to -6.5 Pom passes the trigger at -7 but not the one at -3, so this round needs
    // only its first ball.
    PomAt(bx - 6.5f, true);
    ShotTargetBaseball_Ball* next = nullptr;
    for (auto* o : world->FindObjectsOfType<ShotTargetBaseball_Ball>()) {
        // A fresh ball is still more than 5 to the right of the batter, which tells it from balls
        // that have already come near him.
        if (o->owner() == b && o->transform().position().x > bx + 5.0f) next = o;
    }
    ASSERT_NE(next, nullptr);
    // An incoming ball moves left, so the first positive x speed marks the hit.
    ASSERT_TRUE(RunUntil([&] { return next->moveVec().x > 0.0f; }, 120));
    // A speed of 20 at 45 degrees: 20 times 0.7071 is about 14.14 in x and in y.
    EXPECT_NEAR(next->moveVec().x, 20.0f * 0.70710678f, 1e-3f);
    EXPECT_NEAR(next->moveVec().y, 20.0f * 0.70710678f, 1e-3f);
}

}  // namespace
