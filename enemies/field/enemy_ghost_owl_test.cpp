// The ghost and the owl met by the real player in a stage scene run headless
// (assets/Test/Scenes/EnemyStage.json: a long floor from x = -20 to 200), placed
// from their shipped templates.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/field/enemy_ghost.h"
#include "enemies/field/enemy_owl.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/rx/subscription.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/gimmick/model_fade_base.h"
#include "stage/manager/stage_manager.h"
#include "tests/enemies/field_stage_fixture.h"
#include "tests/stage/headless_stage.h"

namespace {

constexpr const char* kAppear = "SE_E_Ghost_Appear";
constexpr const char* kVanish = "SE_E_Ghost_Vanish";

// Each test places enemies with Make or Place and then moves Pom by hand. Sounds are read back
// from the recording sink, so what a test counts depends on when it last cleared the sink.
class GhostOwlTest : public field_stage_test::FieldStageFixture {
protected:
    GhostOwlTest() : FieldStageFixture("ghost_owl") {}

    EnemyGhost* MakeGhost(engine::Vector2 at, const EnemyGhostParam* param = nullptr) {
        EnemyGhost* g = Make<EnemyGhost>("Game/Prefab/Enemy/EnemyGhost", at);
        // Handed over between creation and the first tick because the ghost reads it from its
        // first standby step on. The ghost keeps only the pointer, so param must outlive that use.
        if (g != nullptr && param != nullptr) g->SetParam(param);
        world->Tick();
        return g;
    }
    // Frames with Pom held at x, so that it never reaches what it looks at.
    void HoldPom(float x, int frames) {
        for (int i = 0; i < frames; ++i) PutPom(x);
    }
    int Stops(const std::string& id) const {
        // Counts the stops recorded since the sink was last cleared, for this sound only.
        return static_cast<int>(std::count_if(sink.events().begin(), sink.events().end(), [&](const auto& e) {
            return e.op == engine::AudioOp::Stop && e.id == id;
        }));
    }
    // The shipped tuning (the stage's asset cache lives as long as the test's stage).
    static const EnemyGhostParam& ShippedGhost() {
        const auto* p = engine::Resources::Load<EnemyGhostParam>("Game/Param/Enemy/EnemyGhostParam");
        EXPECT_NE(p, nullptr);
        // When the asset does not load, the expectation has failed already, and an empty param
        // gives the caller a valid reference to go on with.
        static const EnemyGhostParam none;
        return p != nullptr ? *p : none;
    }
    static const EnemyOwlParam& ShippedOwl() {
        const auto* p = engine::Resources::Load<EnemyOwlParam>("Game/Param/Enemy/EnemyOwlParam");
        EXPECT_NE(p, nullptr);
        static const EnemyOwlParam none;
        return p != nullptr ? *p : none;
    }
    static engine::Vector2 At(const engine::Component& c) {
        const engine::Vector3 p = c.transform().position();
        return {p.x, p.y};
    }
    float Now() const { return static_cast<float>(world->clock().time()); }
};

// ---------------------------------------------------------------- the ghost

TEST_F(GhostOwlTest, BothTemplatesBurstInTheirDefeatStates) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    // Each enemy stands 3 units past the one before, at 60, 63, 66 and 69, with Pom held far off
    // at 10.
    float x = 60.0f;
    for (const char* kind : {"EnemyGhost", "EnemyOwl"}) {
        for (const char* state : {"Dead", "OverDead"}) {
            auto* enemy = Place<RosterFieldEnemy>(std::string("Game/Prefab/Enemy/") + kind, {x, 1.0f});
            ASSERT_NE(enemy, nullptr) << kind;
            // Cleared for each state, so a line left by the state tried before cannot satisfy the
            // search.
            traces.clear();
            enemy->basicBehavior().PlayState(state);
            HoldPom(10.0f, 40);
            const std::string line = "enemy: down effect " + enemy->gameObject().name() + " at=(";
            EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                                    [&](const std::string& l) { return l.find(line) != std::string::npos; }))
                << kind << " " << state;
            x += 3.0f;
        }
    }
}

TEST_F(GhostOwlTest, GhostStartsNearPomFliesItsCurvesAndFadesOnSchedule) {
    ASSERT_NE(Start(), nullptr);
    const EnemyGhostParam& param = ShippedGhost();
    ASSERT_TRUE(param._moveCurveX && param._moveCurveY);
    PutPom(10.0f);
    EnemyGhost* ghost = Place<EnemyGhost>("Game/Prefab/Enemy/EnemyGhost", {40.0f, 1.0f});
    ASSERT_NE(ghost, nullptr);
    ModelFadeBase* fade = ghost->gameObject().GetComponent<ModelFadeBase>();
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->materialNum(), 0) << "the picture's material dithers";
    // Pom is 30 away, outside the range, so the ghost must still be waiting after these frames.
    world->Tick(2, -1.0);
    EXPECT_EQ(ghost->AnimationState(), EnemyGhost::State::Standby) << "told by the marker on its Idle";
    sink.Clear();

    ASSERT_TRUE(RunUntil([&] { return ghost->AnimationState() == EnemyGhost::State::Move; }, 300));
    // Pom runs toward the ghost, so the gap shrinks a little each frame; the 0.2 allows for the
    // last step before the state changed.
    const float gap = 40.0f - player->position().x;
    EXPECT_LE(gap, param._moveStartDistance);
    EXPECT_GT(gap, param._moveStartDistance - 0.2f) << "starts as soon as Pom is within range";
    EXPECT_FLOAT_EQ(ghost->moveStartPos().x, 40.0f);
    EXPECT_FLOAT_EQ(ghost->moveEndTime(), 3.2f) << "the later of the curves' last keys";
    const float start = Now();

    // Pom held back: the ghost flies its path by time, not by Pom.
    std::vector<std::pair<std::string, float>> fades;
    // Sounds() gives the whole list each time; seen marks how much of it has been read, so each
    // sound gets the time of the frame it first appeared in.
    std::size_t seen = 0;
    float lowest = 1.0f;
    // 240 frames at 60 a second are 4 s, enough for the 3.2 s flight to end.
    for (int i = 0; i < 240; ++i) {
        PutPom(20.0f);
        const float t = ghost->moveTime();
        // The step past the end is left out here; the bounds on moveTime below cover it.
        if (t <= ghost->moveEndTime()) {
            EXPECT_NEAR(At(*ghost).x, 40.0f + param._moveCurveX->Evaluate(t), 1e-4f) << t;
            EXPECT_NEAR(At(*ghost).y, 1.0f + param._moveCurveY->Evaluate(t), 1e-4f) << t;
        }
        const auto s = Sounds();
        for (; seen < s.size(); ++seen) {
            if (s[seen] == kAppear || s[seen] == kVanish) fades.emplace_back(s[seen], Now() - start);
        }
        // The fade-out and the fade-in both lie inside the loop, so the lowest value has to be
        // caught while it runs; afterwards it is 1 again.
        lowest = std::min(lowest, fade->fadeValue());
    }
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ(fades[0].first, kVanish);
    // 1.5 frames are 0.025 s: a fade fires in the first frame at or after its start time, so it
    // can be up to a frame late.
    EXPECT_NEAR(fades[0].second, param._timeFadeOut[0]._startTime, 1.5f / 60.0f);
    EXPECT_EQ(fades[1].first, kAppear);
    EXPECT_NEAR(fades[1].second, param._timeFadeIn[0]._startTime, 1.5f / 60.0f);
    EXPECT_EQ(lowest, 0.0f) << "faded out fully between the two";
    EXPECT_EQ(fade->fadeValue(), 1.0f) << "and back in";
    EXPECT_GE(ghost->moveTime(), ghost->moveEndTime());
    EXPECT_LT(ghost->moveTime(), ghost->moveEndTime() + 1.5f / 60.0f) << "the last step at most a frame past the end";
    const engine::Vector2 end = At(*ghost);
    HoldPom(20.0f, 10);
    EXPECT_EQ(At(*ghost).x, end.x) << "stays at the end of its path";
    EXPECT_TRUE(ghost->paramFade().empty());
}

TEST_F(GhostOwlTest, GhostWithoutBothCurvesFadesInPlace) {
    ASSERT_NE(Start(), nullptr);
    // The flags say which curve is kept; the flight needs both, so one curve alone must count as
    // none.
    struct Case {
        bool x, y;
    };
    float at = 40.0f;
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        EnemyGhostParam param = ShippedGhost();
        if (!c.x) param._moveCurveX.reset();
        if (!c.y) param._moveCurveY.reset();
        // 30 short of the ghost is out of range, so it waits. The ghosts stand at 40, 80 and 120,
        // which puts Pom at 10, 50 and 90.
        PutPom(at - 30.0f);
        EnemyGhost* ghost = MakeGhost({at, 1.0f}, &param);
        ASSERT_NE(ghost, nullptr);
        sink.Clear();
        ASSERT_TRUE(RunUntil([&] { return ghost->AnimationState() == EnemyGhost::State::Move; }, 400));
        EXPECT_EQ(ghost->moveEndTime(), 0.0f);
        // One unit inside the range, held for 90 frames so that both fades have time to fire.
        HoldPom(at - param._moveStartDistance + 1.0f, 90);
        // Compared exactly, since without a move routine the ghost writes no position.
        EXPECT_EQ(At(*ghost).x, at) << c.x << c.y;
        EXPECT_EQ(At(*ghost).y, 1.0f) << c.x << c.y;
        EXPECT_EQ(Count(kVanish), 1) << c.x << c.y;
        EXPECT_EQ(Count(kAppear), 1) << c.x << c.y;
        at += 40.0f;
    }
}

TEST_F(GhostOwlTest, DoneShowsTheGhostAtOnceAndEndsItsSchedule) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    EnemyGhost* ghost = Place<EnemyGhost>("Game/Prefab/Enemy/EnemyGhost", {40.0f, 1.0f});
    ASSERT_NE(ghost, nullptr);
    ModelFadeBase* fade = ghost->gameObject().GetComponent<ModelFadeBase>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ghost->AnimationState() == EnemyGhost::State::Move; }, 300));
    // Waits for the full fade-out, so that Done finds the ghost hidden and has to bring it back;
    // 120 frames bound the wait.
    for (int i = 0; i < 120 && fade->fadeValue() > 0.0f; ++i) PutPom(20.0f);
    ASSERT_EQ(fade->fadeValue(), 0.0f) << "faded out";
    // The vanish sound of that fade-out is dropped, so the counts below cover Done alone.
    sink.Clear();
    // Beaten: its defeat state reports Done.
    ghost->basicBehavior().PlayState("Dead");
    // One frame is enough for the marker on the defeat state to report Done.
    PutPom(20.0f);
    EXPECT_EQ(ghost->AnimationState(), EnemyGhost::State::Done);
    EXPECT_TRUE(ghost->isDone());
    EXPECT_EQ(fade->fadeValue(), 1.0f) << "fully visible at once";
    EXPECT_EQ(Count(kAppear), 1);
    EXPECT_TRUE(ghost->paramFade().empty());
    EXPECT_FALSE(ghost->transparentCoroutine());
    // Long enough for the scheduled fade-in to have fired if it were still in the table; a second
    // appear sound would show it.
    HoldPom(20.0f, 90);
    EXPECT_EQ(Count(kAppear), 1) << "the rest of the schedule is gone";
    EXPECT_EQ(Count(kVanish), 0);
    EXPECT_EQ(fade->fadeValue(), 1.0f);
}

TEST_F(GhostOwlTest, FadesSharingAStartTimeBothFireAndAZeroFadeOutVanishesAtOnce) {
    ASSERT_NE(Start(), nullptr);
    EnemyGhostParam param = ShippedGhost();
    // Both entries start at 0.5 s and the fade-out lasts 0 s: its time alone could not mark it as
    // a fade-out, and a table with one entry per start time would lose one of them.
    param._timeFadeIn = {{0.5f, 0.2f}};
    param._timeFadeOut = {{0.5f, 0.0f}};
    PutPom(10.0f);
    EnemyGhost* ghost = MakeGhost({40.0f, 1.0f}, &param);
    ASSERT_NE(ghost, nullptr);
    ModelFadeBase* fade = ghost->gameObject().GetComponent<ModelFadeBase>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ghost->AnimationState() == EnemyGhost::State::Move; }, 300));
    ASSERT_EQ(ghost->paramFade().size(), 2u) << "both entries kept";
    EXPECT_FALSE(ghost->paramFade().begin()->second.fadeOut) << "in the order added: the fade-in first";
    EXPECT_TRUE(std::next(ghost->paramFade().begin())->second.fadeOut) << "a 0 s fade-out stays a fade-out";
    sink.Clear();
    std::vector<std::string> fired;
    std::vector<int> frames;
    std::size_t seen = 0;
    for (int i = 0; i < 60; ++i) {
        PutPom(20.0f);
        const auto s = Sounds();
        // k starts at the old count and seen takes the new one, so each sound is looked at once:
        // with 2 read and 3 listed, only index 2 is visited.
        for (std::size_t k = std::exchange(seen, s.size()); k < s.size(); ++k) {
            if (s[k] != kAppear && s[k] != kVanish) continue;
            fired.push_back(s[k]);
            frames.push_back(i);
            if (s[k] == kVanish) {
                EXPECT_EQ(fade->fadeValue(), 0.0f) << "gone in the frame it fires";
                EXPECT_EQ(fade->phase(), ModelFadeBase::Phase::Idle);
            }
        }
    }
    ASSERT_EQ(fired, (std::vector<std::string>{kAppear, kVanish}));
    // The fade routine takes one entry per step and then waits a frame, so the tie is split over
    // two frames.
    EXPECT_EQ(frames[1], frames[0] + 1) << "one entry a frame";
    // The fade-out fires last and cuts the 0.2 s fade-in short after one frame.
    EXPECT_EQ(fade->fadeValue(), 0.0f);
}

TEST_F(GhostOwlTest, GhostRelocatedInFlightKeepsItsFadeRoutine) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    EnemyGhost* ghost = Place<EnemyGhost>("Game/Prefab/Enemy/EnemyGhost", {40.0f, 1.0f});
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ghost->AnimationState() == EnemyGhost::State::Move; }, 300));
    // A few frames of flight put the relocation in the middle of the schedule, with the fade
    // routine still running.
    HoldPom(20.0f, 5);
    const engine::RoutineHandle fadeRoutine = ghost->transparentCoroutine();
    ASSERT_TRUE(fadeRoutine);
    ghost->Relocate();
    EXPECT_EQ(ghost->AnimationState(), EnemyGhost::State::Initalize);
    EXPECT_EQ(ghost->transparentCoroutine().id, fadeRoutine.id);
    EXPECT_TRUE(world->IsRoutineRunning(fadeRoutine)) << "the fade schedule goes on";
    ghost->SetAnimationState(EnemyGhost::State::Standby);  // as its animation reports
    // Pom comes into range in this one frame; the standby routine refills the table for the fade
    // routine that is already running.
    PutPom(35.0f);
    ASSERT_EQ(ghost->AnimationState(), EnemyGhost::State::Move);
    EXPECT_EQ(ghost->transparentCoroutine().id, fadeRoutine.id) << "no second fade routine";
}

// ---------------------------------------------------------------- the owl

TEST_F(GhostOwlTest, OwlCirclesInStepWithPomAndStandsWhilePomStands) {
    ASSERT_NE(Start(), nullptr);
    EnemyOwlParam param = ShippedOwl();
    param._contactOffsetX = 6.0f;  // the contact x away from the owl: Pom can stand there untouched
    PutPom(10.0f);
    EnemyOwl* owl = Make<EnemyOwl>("Game/Prefab/Enemy/EnemyOwl", {40.0f, 2.0f});
    ASSERT_NE(owl, nullptr);
    owl->SetParam(&param);
    world->Tick(2, -1.0);
    EXPECT_EQ(owl->AnimationState(), EnemyOwl::State::Standby);
    EXPECT_EQ(At(*owl).y, 2.0f);
    sink.Clear();
    ASSERT_TRUE(RunUntil([&] { return owl->AnimationState() == EnemyOwl::State::Moving; }, 300));
    EXPECT_LE(40.0f - player->position().x, param._startDistance);
    EXPECT_GT(40.0f - player->position().x, param._startDistance - 0.2f);
    EXPECT_EQ(Count("SE_E_Owl_Move"), 1);
    EXPECT_TRUE(owl->soundWalk().isAlive()) << "the flight sound loops";
    EXPECT_EQ(owl->circleCentre().x, 40.0f);

    // Each frame the owl is on its circle at the angle Pom's x gives.
    const float contactX = 40.0f - param._contactOffsetX;
    auto expected = [&](float pomX) {
        // The angle is in degrees and measured from the top: 0 gives (40, 2 + r), 90 gives (40 -
        // r, 2) and 180 gives (40, 2 - r), where r is the radius. With the contact offset of 6,
        // contactX is 34.
        const float a = param.AngleAt(contactX - pomX) * std::numbers::pi_v<float> / 180.0f;
        return engine::Vector2{40.0f - param._circularMotionRadius * std::sin(a),
                               2.0f + param._circularMotionRadius * std::cos(a)};
    };
    for (int i = 0; i < 20; ++i) {
        world->Tick();
        const engine::Vector2 e = expected(StageManager::Instance()->playerPosition().x);
        EXPECT_NEAR(At(*owl).x, e.x, 1e-3f);
        EXPECT_NEAR(At(*owl).y, e.y, 1e-3f);
        EXPECT_EQ(owl->soundWalk().position()->x, At(*owl).x) << "the sound flies with it";
    }
    // Pom at the contact x: the owl is at _contactAngle, the bottom of its circle.
    PutPom(contactX);
    // PutPom has run a frame in which Pom moves on, so it is set back and the owl is updated by a
    // frame without time.
    player->SetPosition({contactX, 0.001f});
    world->Tick(0.0);  // a frame of no time: Pom stays at the contact x
    EXPECT_NEAR(StageManager::Instance()->playerPosition().x, contactX, 1e-4f);
    EXPECT_NEAR(At(*owl).x, 40.0f, 1e-3f);
    EXPECT_NEAR(At(*owl).y, 2.0f - param._circularMotionRadius, 1e-3f);

    // Pom pressed against a wall stands: so does the owl.
    engine::GameObject* wall = world->CreateGameObject("Wall");
    wall->SetLayer(10);
    wall->SetTag("FieldCollision");
    // The wall is 1 wide and 4 high around (36.5, 2), so its near face is at x 36, 2 units ahead
    // of Pom's position at 34, and it reaches from 0 to 4 in height.
    wall->transform().SetPosition({contactX + 2.5f, 2.0f, 0.0f});
    wall->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 4.0f});
    bool standing = false;
    for (int i = 0; i < 120 && !standing; ++i) {
        // Pom counts as standing once a whole frame leaves its x exactly the same.
        const float x = player->position().x;
        world->Tick();
        standing = player->position().x == x;
    }
    ASSERT_TRUE(standing);
    // The same x of Pom gives the same angle, so the owl is compared exactly: any motion driven by
    // time would show.
    const engine::Vector2 still = At(*owl);
    for (int i = 0; i < 10; ++i) {
        world->Tick();
        EXPECT_EQ(At(*owl).x, still.x);
        EXPECT_EQ(At(*owl).y, still.y);
    }
}

TEST_F(GhostOwlTest, DoneOnOneOwlStopsItsGroupAndOwlsWithoutAGroupStayApart) {
    ASSERT_NE(Start(), nullptr);
    PutPom(20.0f);
    // Group 0: three owls; group 1 and no group (−1, twice) beside them.
    struct Made {
        EnemyOwl* owl;
        int group;
    };
    std::vector<Made> owls;
    for (int i = 0; i < 6; ++i) {
        const int group = i < 3 ? 0 : (i == 3 ? 1 : -1);
        EnemyOwl* owl = Make<EnemyOwl>("Game/Prefab/Enemy/EnemyOwl", {40.0f + 1.5f * i, 2.0f});
        ASSERT_NE(owl, nullptr);
        // The group has to be set before the first tick, since the links are expected right after
        // it.
        owl->SetGroupNumber(group);
        owls.push_back({owl, group});
    }
    world->Tick();
    // An owl does not list itself: three in a group give two siblings.
    EXPECT_EQ(owls[0].owl->siblings().size(), 2u);
    EXPECT_EQ(owls[3].owl->siblings().size(), 0u) << "alone in its group";
    EXPECT_EQ(owls[4].owl->siblings().size(), 0u) << "group -1 is never linked";
    EXPECT_EQ(owls[5].owl->siblings().size(), 0u);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The owls stand from 40 to 47.5, so they come into range one after another; the wait
            // ends when the last one flies.
            return std::all_of(owls.begin(), owls.end(),
                               [](const Made& m) { return m.owl->AnimationState() == EnemyOwl::State::Moving; });
        },
        300));
    HoldPom(20.0f, 3);
    EXPECT_EQ(Count("SE_E_Owl_Move"), 6);
    // The six start sounds are dropped, so that the stops counted below belong to Done.
    sink.Clear();

    // The first owl is beaten: its defeat state reports Done.
    owls[0].owl->basicBehavior().PlayState("Dead");
    PutPom(20.0f);
    std::vector<engine::Vector2> at;
    for (const Made& m : owls) at.push_back(At(*m.owl));
    // An owl's place follows from Pom's x, so Pom is held 1 unit further on, at 21; at 20 the owls
    // that still fly would not move either.
    HoldPom(21.0f, 10);
    for (std::size_t i = 0; i < owls.size(); ++i) {
        EnemyOwl* o = owls[i].owl;
        const bool grouped = owls[i].group == 0;
        EXPECT_EQ(o->isDone(), grouped) << i;
        EXPECT_EQ(o->AnimationState() == EnemyOwl::State::Done, grouped) << i;
        EXPECT_EQ(o->soundWalk().isAlive(), !grouped) << i;
        if (grouped) {
            EXPECT_EQ(At(*o).x, at[i].x) << i << " stopped";
        } else {
            EXPECT_NE(At(*o).x, at[i].x) << i << " flies on";
        }
    }
    // One stop for each owl of group 0, the beaten one included; the other three sounds loop on.
    EXPECT_EQ(Stops("SE_E_Owl_Move"), 3);

    // Relocating one owl of the group clears its own Done only.
    owls[1].owl->Relocate();
    EXPECT_FALSE(owls[1].owl->isDone());
    EXPECT_TRUE(owls[0].owl->isDone());
    EXPECT_TRUE(owls[2].owl->isDone());
    EXPECT_EQ(owls[1].owl->AnimationState(), EnemyOwl::State::Initalize);
}

TEST_F(GhostOwlTest, OwlsLinkWithTheirGroupUnderTheirOwnParent) {
    ASSERT_NE(Start(), nullptr);
    // Two owls of group 2 on one loop part, one of group 2 on the field's top level.
    engine::GameObject* part = world->CreateGameObject("Part");
    std::vector<EnemyOwl*> owls;
    for (int i = 0; i < 3; ++i) {
        EnemyOwl* owl = Make<EnemyOwl>("Game/Prefab/Enemy/EnemyOwl", {60.0f + 2.0f * i, 2.0f});
        ASSERT_NE(owl, nullptr);
        owl->SetGroupNumber(2);
        // The parent is set before the first tick too, because owls link only with those under the
        // same parent.
        if (i < 2) owl->transform().SetParent(&part->transform(), true);
        owls.push_back(owl);
    }
    world->Tick();
    ASSERT_EQ(owls[0]->siblings().size(), 1u);
    EXPECT_EQ(owls[0]->siblings()[0].Get(), owls[1]);
    ASSERT_EQ(owls[1]->siblings().size(), 1u);
    EXPECT_EQ(owls[1]->siblings()[0].Get(), owls[0]);
    EXPECT_TRUE(owls[2]->siblings().empty()) << "another parent, another group";
}

}  // namespace
