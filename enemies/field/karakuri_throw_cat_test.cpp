// The karakuri with its bomb and the throw cat with its fish, met by the real
// player in a stage scene run headless (assets/Test/Scenes/EnemyStage.json: a
// long floor from x = -20 to 200), placed from their shipped templates.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/damage_text.h"
#include "enemies/field/enemy_cat.h"
#include "enemies/field/enemy_karakuri.h"
#include "enemies/field/enemy_karakuri_bomb.h"
#include "enemies/field/enemy_throw_cat.h"
#include "enemies/field/enemy_throw_cat_fish.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/rx/subscription.h"
#include "foundation/pool/poolable.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"
#include "tests/enemies/field_stage_fixture.h"
#include "tests/stage/headless_stage.h"

namespace {

// One frame in seconds at 60 frames per second. It turns per-second values into the change
// expected after a single step: a spin of 540 degrees per second is 9 degrees per frame.
constexpr float kDt = 1.0f / 60.0f;

// Each scenario starts the player first, then puts an enemy in the world and steps it. PutPom both
// moves Pom and lets a frame pass, so a loop of PutPom calls holds Pom in place while time runs.
// RunUntil advances the world by itself, so conditions that only need Pom held use SetPosition
// instead. Sounds, log lines, traces and damage to Pom add up over a scenario, so the counts below
// cover everything since its start unless a list is cleared.
class BombAndFishTest : public field_stage_test::FieldStageFixture {
protected:
    BombAndFishTest() : FieldStageFixture("karakuri_cat") {}

    // Counts lines that contain the text, not occurrences, so a line holding it twice counts once.
    // That is enough to show that a warning was reported a single time.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::count_if(logs.lines().begin(), logs.lines().end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // Null when the behaviour has no animator; callers that go on to use the result rely on the
    // template having one.
    static engine::Animator* FirstAnim(EnemyBase::BasicBehavior& b) {
        return b.anim().empty() ? nullptr : b.anim()[0].Get();
    }
    // The rented fish of a cat's pool.
    static std::vector<EnemyThrowCatFish*> Flying(engine::World& w) {
        std::vector<EnemyThrowCatFish*> out;
        for (EnemyThrowCatFish* f : w.FindObjectsOfType<EnemyThrowCatFish>()) {
            // Rented is wider than thrown: a fish can be rented before it has left the cat, so
            // callers that need one in flight also ask throwed(). The search covers the whole
            // world, so with two throw cats present their fish would be mixed.
            if (f->isRented()) out.push_back(f);
        }
        return out;
    }
    // The id must exist for kEpisode, because the looked-up row is used straight away.
    const MstEnemyData::Param& Row(const char* id) const { return master().GetData(id, kEpisode)->data(); }
};

// ---------------------------------------------------------------- the throw's arc

TEST(KarakuriBombRulesTest, LaunchVelocityPassesThroughTheThrowPointOrIsZero) {
    const float g = engine::Physics2D::gravity().y;
    // The reachable flags below hold only for gravity that pulls down; with another sign the arcs
    // would bend the other way.
    ASSERT_LT(g, 0.0f);
    struct Case {
        engine::Vector3 a, b;
        float angle;
        bool reachable;
    };
    // A target can be hit only if the straight line at the launch angle passes above it, since
    // gravity then bends the path down. At -45 degrees over 4 units the line is already at 0.5 - 4
    // = -3.5, below the target at 0. At 30 degrees over 2 units it climbs only about 1.15, short
    // of 5. The last case has no horizontal distance at all. The second case throws to the left,
    // so its x speed must be negative.
    for (const Case& c : {Case{{0, 0.5f, 0}, {4, 0, 0}, 50.0f, true}, Case{{10, 0.5f, 0}, {6, 0, 0}, 45.0f, true},
                          Case{{0, 2.0f, 0}, {3, 0, 0}, 0.0f, true}, Case{{0, 0.5f, 0}, {4, 0, 0}, -45.0f, false},
                          Case{{0, 0, 0}, {2, 5, 0}, 30.0f, false}, Case{{3, 0.5f, 0}, {3, 0, 0}, 60.0f, false}}) {
        const engine::Vector3 v = EnemyKarakuriBomb::CalculateVelocity(c.a, c.b, c.angle);
        const std::string what = std::to_string(c.a.x) + "->" + std::to_string(c.b.x) + " at " + std::to_string(c.angle);
        if (!c.reachable) {
            EXPECT_EQ(v.x, 0.0f) << what;
            EXPECT_EQ(v.y, 0.0f) << what;
            EXPECT_EQ(v.z, 0.0f) << what;
            continue;
        }
        // Leaves at the elevation asked for and passes through b under gravity.
        EXPECT_NEAR(std::atan2(v.y, std::fabs(v.x)) * 180.0f / 3.1415927f, c.angle, 1e-3f) << what;
        // The elevation check uses the absolute x speed and so can't tell left from right. A
        // positive flight time closes that gap: for 10 to 6 the distance is -4, and only a
        // negative v.x gives t > 0.
        const float t = (c.b.x - c.a.x) / v.x;
        ASSERT_GT(t, 0.0f) << what;
        // Height after t seconds of free flight, which must equal the height of b at the moment x
        // reaches b.
        EXPECT_NEAR(c.a.y + v.y * t + 0.5f * g * t * t, c.b.y, 1e-3f) << what;
    }
}

// ---------------------------------------------------------------- the karakuri

TEST_F(BombAndFishTest, KarakuriWalksWithPomsProgressBackAndForthSignsThenExplodesOnceOnPom) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    const auto* shipped = engine::Resources::Load<EnemyKarakuriParam>("Game/Param/Enemy/EnemyKarakuriParam");
    ASSERT_NE(shipped, nullptr);
    // The loaded asset is const, so changes go into a local copy. It is handed over by address and
    // therefore stays in scope for as long as the world is stepped.
    EnemyKarakuriParam param = *shipped;
    param._bombMyselfDistance = 100.0f;  // it walks all the way to Pom
    EnemyKarakuri* k = Make<EnemyKarakuri>("Game/Prefab/Enemy/EnemyKarakuri", {40.0f, 0.0f});
    ASSERT_NE(k, nullptr);
    // Set before the first tick, because the walk's start and meeting points checked below are
    // derived from these distances.
    k->SetParam(&param);
    world->Tick(2, -1.0);
    EXPECT_EQ(k->AnimationState(), EnemyKarakuri::State::Standby) << "told by the marker on its Idle";
    EXPECT_FLOAT_EQ(k->targetStartX(), 40.0f - param._walkStartDistance);
    EXPECT_FLOAT_EQ(k->hitScheduleX(), 40.0f - param._walkHitDistance);
    EnemyKarakuriBomb* bomb = k->bomb();
    ASSERT_NE(bomb, nullptr);
    engine::Animator* bombAnim = bomb->GetComponent<engine::Animator>();
    ASSERT_NE(bombAnim, nullptr);
    EXPECT_EQ(bombAnim->speed(), 0.0f) << "frozen while carried";

    // Pom held short of the start: it stands.
    for (int i = 0; i < 30; ++i) PutPom(k->targetStartX() - 1.0f);
    EXPECT_EQ(k->transform().position().x, 40.0f);
    EXPECT_EQ(Count("SE_E_Karakuri_Move"), 0);

    // Past the start it walks; its x follows Pom's progress, also when Pom is pushed back.
    const float span = k->hitScheduleX() - k->targetStartX();
    const float walk = k->myStartX() - k->hitScheduleX();
    // A straight-line mapping from Pom's x to the karakuri's x. With Pom at targetStartX the
    // fraction is 0 and it stands at myStartX; with Pom at hitScheduleX the fraction is 1 and it
    // has come to hitScheduleX too, so the two meet there. Halfway through the span it has walked
    // half its way.
    auto expected = [&](float px) { return k->myStartX() - walk * (px - k->targetStartX()) / span; };
    // 30.5 comes after 32 to push Pom back. A walk that added up steps would not return along the
    // same line, while one computed from Pom's position does.
    for (float px : {31.0f, 32.0f, 30.5f, 31.0f}) {
        PutPom(px);
        world->Tick();
        EXPECT_EQ(k->AnimationState(), EnemyKarakuri::State::Move);
        // Reads Pom's actual position and not px, because Pom runs on during the tick after being
        // placed.
        EXPECT_NEAR(k->transform().position().x, expected(player->position().x), 1e-3f) << "Pom at " << px;
    }
    // Several frames of walking, forwards and back, start the sound only once.
    EXPECT_EQ(Count("SE_E_Karakuri_Move"), 1);
    EXPECT_FALSE(k->walkSound().isNull()) << "its walk sound is kept";
    // moved = 1.5 at Pom x = 31: the bomb signs and flashes.
    EXPECT_EQ(bomb->AnimationState(), EnemyKarakuriBomb::State::Sign);
    EXPECT_EQ(bombAnim->speed(), 1.0f);

    // Relocated mid-walk, it keeps the start values of its first frame.
    const float startX = k->myStartX();
    // If this took the current, already walked position as a new start, both trigger points would
    // shift left and the karakuri would jump to another line.
    k->Relocate();
    world->Tick();
    EXPECT_EQ(k->myStartX(), startX);
    EXPECT_EQ(k->targetStartX(), startX - param._walkStartDistance);

    // Pom runs on into it: the bomb explodes once and the karakuri is gone.
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 300));
    EXPECT_EQ(Count("SE_E_Karakuri_Bomb"), 1);
    EXPECT_EQ(Count("SE_E_Karakuri_Atk"), 0);
    EXPECT_EQ(bomb->AnimationState(), EnemyKarakuriBomb::State::Explosion);
    EXPECT_FALSE(k->gameObject().activeSelf());
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    // The tolerance allows for the size of the two bodies, which touch before their centres
    // coincide.
    EXPECT_NEAR(k->transform().position().x, player->position().x, 1.5f) << "met where Pom was";
    // Asks a bomb that has already gone off to explode again; the sound count must stay at 1.
    bomb->TryExplosion();
    world->Tick(10, -1.0);
    EXPECT_EQ(Count("SE_E_Karakuri_Bomb"), 1) << "a bomb explodes once";
}

TEST_F(BombAndFishTest, KarakuriBlowsItselfUpFarEnoughAlongAndEqualDistancesKeepItAtItsStart) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    EnemyKarakuri* k = Place<EnemyKarakuri>("Game/Prefab/Enemy/EnemyKarakuri", {40.0f, 0.0f});
    ASSERT_NE(k, nullptr);
    const auto* param = engine::Resources::Load<EnemyKarakuriParam>("Game/Param/Enemy/EnemyKarakuriParam");
    ASSERT_NE(param, nullptr);
    // The warning has to come at a shorter distance than the blast, or there would be no frame in
    // which the Sign state could be seen.
    ASSERT_LT(param->_bombSignDistance, param->_bombMyselfDistance);
    bool signedFirst = false;
    ASSERT_TRUE(RunUntil([&] {
        // Latched while the world runs, because the state moves on from Sign and could not be
        // checked after the bomb has gone.
        signedFirst = signedFirst || k->bomb()->AnimationState() == EnemyKarakuriBomb::State::Sign;
        return !k->gameObject().activeSelf();
    }, 400));
    EXPECT_TRUE(signedFirst);
    EXPECT_EQ(Count("SE_E_Karakuri_Bomb"), 1);
    // The walk advances in frame-sized steps, so the limit is passed by a little instead of being
    // met exactly.
    EXPECT_NEAR(40.0f - k->transform().position().x, param->_bombMyselfDistance, 0.2f);
    EXPECT_TRUE(damages.empty()) << "gone before it reached Pom";
    EXPECT_GT(k->transform().position().x - player->position().x, 1.0f);
    // Its blast shows where the bomb was and goes once it has played out.
    auto blasts = [&] {
        int n = 0;
        for (engine::ParticleSystem* ps : world->FindObjectsOfType<engine::ParticleSystem>()) {
            // Adds 1 for an active system whose own name begins with the prefix. Particle systems
            // under other names do not count, so one blast gives 1.
            n += ps->gameObject().activeInHierarchy() && ps->gameObject().name().find("ExplosionEffect") == 0;
        }
        return n;
    };
    EXPECT_EQ(blasts(), 1);
    world->Tick(120, -1.0);
    EXPECT_EQ(blasts(), 0);

    // Equal walk distances: reported once, it stays at its start while Pom passes.
    EnemyKarakuriParam equal = *param;
    // Makes both trigger points the same x, so the span that Pom's progress is divided by becomes
    // zero.
    equal._walkHitDistance = equal._walkStartDistance;
    const float x = player->position().x + 14.0f;
    EnemyKarakuri* still = Make<EnemyKarakuri>("Game/Prefab/Enemy/EnemyKarakuri", {x, 0.0f});
    ASSERT_NE(still, nullptr);
    still->SetParam(&equal);
    for (int i = 0; i < 150 && player->position().x < x - 1.0f; ++i) {
        world->Tick();
        // An exact comparison on purpose: a division by the zero span would give infinity or NaN,
        // and either would fail here.
        ASSERT_EQ(still->transform().position().x, x);
    }
    // It did enter the walk, so standing still comes from the equal distances and not from a start
    // that was never triggered.
    EXPECT_EQ(still->AnimationState(), EnemyKarakuri::State::Move);
    EXPECT_EQ(Logged("_walkHitDistance equals _walkStartDistance"), 1);
    still->Relocate();  // walks again: no second report
    world->Tick(10, -1.0);
    EXPECT_EQ(Logged("_walkHitDistance equals _walkStartDistance"), 1);
}

TEST_F(BombAndFishTest, BeatenKarakuriThrowsItsSpinningBombWhichHurtsAnotherEnemyOnce) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    EnemyKarakuri* k = Place<EnemyKarakuri>("Game/Prefab/Enemy/EnemyKarakuri", {30.0f, 0.0f});
    ASSERT_NE(k, nullptr);
    EnemyKarakuriBomb* bomb = k->bomb();
    ASSERT_NE(bomb, nullptr);
    // Read before the defeat, along with the bomb's carried position, so the expected launch
    // velocity is worked out from the same two points as the real throw.
    const engine::Vector3 point = k->GetMistakeThrowPoint();
    // A cat where the bomb comes down.
    EnemyCat* cat = Place<EnemyCat>("Game/Prefab/Enemy/EnemyCat", {point.x - 0.3f, 0.0f});
    ASSERT_NE(cat, nullptr);

    // Its defeat animation lets go of the bomb.
    const engine::Vector3 from = bomb->transform().position();
    const engine::Vector3 v = EnemyKarakuriBomb::CalculateVelocity(from, point, k->GetMistakeThrowAngle());
    // Pom is to the left at about 10, so a positive x speed means the bomb flies away from Pom.
    ASSERT_GT(v.x, 0.0f) << "the shipped throw goes forward, ahead of Pom";
    k->basicBehavior().PlayState("Dead");
    ASSERT_TRUE(RunUntil([&] { return bomb->AnimationState() == EnemyKarakuriBomb::State::Mistake; }, 60));
    engine::Rigidbody2D* body = bomb->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(bomb->gameObject().layer(), EnemyKarakuriBomb::THROWN_LAYER);
    EXPECT_EQ(body->bodyType(), engine::BodyType2D::Dynamic);
    // Letting go changes the layer and the body type but does not detach the bomb: it remains a
    // child of the karakuri.
    EXPECT_EQ(bomb->transform().parent(), &k->transform());
    // Nothing pushes the bomb sideways in flight, so x is held to a tight tolerance, while y may
    // already have lost some speed to gravity.
    EXPECT_NEAR(body->velocity().x, v.x, 0.05f);
    EXPECT_NEAR(body->velocity().y, v.y, 0.5f) << "gravity has had at most a frame";
    const float r0 = body->rotation();
    world->Tick();
    const float rate = k->GetMistakeThrowRotation();
    EXPECT_NEAR(rate, 540.0f * StageManager::Instance()->playerMoveSpdRatio(), 1e-3f);
    // The angle falls as the bomb turns, hence r0 minus the new rotation. At a speed ratio of 1
    // that is 540 / 60 = 9 degrees in the frame, with 5 % or 0.45 degrees of slack.
    EXPECT_NEAR(r0 - body->rotation(), rate * kDt, 0.05f * rate * kDt + 1e-3f) << "spins with Pom's pace";

    // It explodes on the cat, which it hurts once at the karakuri's strength.
    const int hp = cat->hp();
    ASSERT_TRUE(RunUntil([&] { return !bomb->gameObject().activeSelf(); }, 180));
    // Half a second more after the blast, so that a second hit or a second explosion sound would
    // show up in the counts.
    world->Tick(30, -1.0);
    EXPECT_EQ(Count("SE_E_Karakuri_Bomb"), 1);
    int shown = 0;
    // Only damage texts active in the world count, one for each hit.
    for (DamageText* d : world->FindObjectsOfType<DamageText>()) shown += d->gameObject().activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one hit";
    // Rated with the karakuri's power against the cat's defence (a random spread of at most 5 %).
    const float base = DamageCalculator::ClampBase(
        1.0f, DamageAttackRateDatabase::GetEnemyAtkRate(DamageAttackRateParam::EnemyAttackType::NormalHit),
        Row("EP_karakuri").power(), Row("EnemyCat").defence());
    // The spread is random, so the loss of life is checked against the two ends of its range:
    // false gives the low end and true the high end.
    EXPECT_GE(hp - cat->hp(), DamageCalculator::ApplySpread(base, DamageCalculator::_DamageAttackRandomRange, false));
    EXPECT_LE(hp - cat->hp(), DamageCalculator::ApplySpread(base, DamageCalculator::_DamageAttackRandomRange, true));
    // The thrown bomb's hit went to the cat alone; Pom took no damage.
    EXPECT_TRUE(damages.empty());
}

TEST_F(BombAndFishTest, AnUnreachableThrowLeavesTheBombFallingWhereItWasReleased) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    const auto* shipped = engine::Resources::Load<EnemyKarakuriParam>("Game/Param/Enemy/EnemyKarakuriParam");
    ASSERT_NE(shipped, nullptr);
    EnemyKarakuriParam down = *shipped;
    // At -60 degrees the line drops about 1.7 units for each unit forward, so it runs below the
    // throw point. CalculateVelocity then gives zero, and the released bomb has only gravity to
    // move it.
    down._bombMistakeAngle = -60.0f;
    EnemyKarakuri* k = Make<EnemyKarakuri>("Game/Prefab/Enemy/EnemyKarakuri", {30.0f, 0.0f});
    ASSERT_NE(k, nullptr);
    k->SetParam(&down);
    world->Tick();
    EnemyKarakuriBomb* bomb = k->bomb();
    const float x0 = bomb->transform().position().x;
    // The other defeat state from the one used for the throw above; it must let go of the bomb as
    // well.
    k->basicBehavior().PlayState("OverDead");
    ASSERT_TRUE(RunUntil([&] { return bomb->AnimationState() == EnemyKarakuriBomb::State::Mistake; }, 60));
    engine::Rigidbody2D* body = bomb->GetComponent<engine::Rigidbody2D>();
    // Only x is checked, since gravity may already have given the body some downward speed.
    EXPECT_EQ(body->velocity().x, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return !bomb->gameObject().activeSelf(); }, 120)) << "falls onto the field";
    EXPECT_NEAR(bomb->transform().position().x, x0, 0.05f);
    EXPECT_EQ(Count("SE_E_Karakuri_Bomb"), 1);
}

// ---------------------------------------------------------------- the throw cat

TEST_F(BombAndFishTest, ThrowCatFollowsItsPatternAndItsFishFlyLeftUntilEightBehindPom) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    const auto* shipped = engine::Resources::Load<EnemyThrowCatParam>("Game/Param/Enemy/EnemyThrowCatParam");
    ASSERT_NE(shipped, nullptr);
    EnemyThrowCatParam param = *shipped;
    using TP = EnemyThrowCatParam::ThrowPattern;
    param._throwBeginLengthCustom = false;  // 8
    param._throwInterval = 0.5f;
    // Covers a throw, a pause and a jump in three steps, so that the index also has to wrap from
    // the last entry to the first.
    param._throwPatterns = {TP::StandThrow, TP::NotThrow, TP::JumpThrow};
    EnemyThrowCat* cat = Make<EnemyThrowCat>("Game/Prefab/Enemy/EnemyThrowCat", {40.0f, 0.0f});
    ASSERT_NE(cat, nullptr);
    cat->SetParam(&param);
    world->Tick();

    // Pom held 9 away: it waits.
    for (int i = 0; i < 60; ++i) PutPom(31.0f, 6.0f);
    EXPECT_EQ(cat->state(), EnemyThrowCat::State::Wait);
    EXPECT_TRUE(Flying(*world).empty());

    // 7 away (high above the fish's line): having waited, it throws at once from standing.
    PutPom(33.0f, 6.0f);
    // Entering range takes one frame to leave Wait and a second to begin the throw. The 60 frames
    // held outside are a full second, longer than the 0.5 s interval, so there is no further
    // pause.
    EXPECT_EQ(cat->state(), EnemyThrowCat::State::Stand);
    PutPom(33.0f, 6.0f);
    EXPECT_EQ(cat->state(), EnemyThrowCat::State::StandThrow);
    // The index has already moved on when the throw begins: during entry 0 it reads 1.
    EXPECT_EQ(cat->throwPatternID(), 1);
    EnemyThrowCatFish* fish = nullptr;
    for (int i = 0; i < 120 && fish == nullptr; ++i) {
        PutPom(33.0f, 6.0f);
        const auto f = Flying(*world);
        // Waits for the release and not just the rental, because the position and speed checks
        // below hold for a fish in flight.
        if (!f.empty() && f[0]->throwed()) fish = f[0];
    }
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(cat->state(), EnemyThrowCat::State::Stand);
    EXPECT_EQ(fish->owner(), cat);
    EXPECT_NEAR(fish->transform().position().y, 0.5f, 1e-4f);
    const float fx = fish->transform().position().x;
    PutPom(33.0f, 6.0f);
    EXPECT_NEAR(fx - fish->transform().position().x, param._throwSpeed * kDt, 1e-3f) << "left at _throwSpeed";

    // The pause, then the jump: rising along the curve, it throws from the top and drops back.
    float top = 0.0f;
    bool jumpThrown = false;
    for (int i = 0; i < 240; ++i) {
        PutPom(33.0f, 6.0f);
        top = std::max(top, cat->transform().position().y);
        // The cat is in Stand when this loop begins. Noting Fall first keeps the break below from
        // taking that Stand for the landing.
        if (cat->state() == EnemyThrowCat::State::Fall) jumpThrown = true;
        if (jumpThrown && cat->state() == EnemyThrowCat::State::Stand) break;
        if (cat->state() == EnemyThrowCat::State::Jump) {
            // The jump is entry 2, and the step past it is 3, which wraps to 0 in a list of three.
            EXPECT_EQ(cat->throwPatternID(), 0) << "the pattern wraps";
        }
    }
    EXPECT_TRUE(jumpThrown);
    // The peak is the maximum height scaled by the curve's value at its end, so a curve that does
    // not end at 1 changes the real height.
    EXPECT_NEAR(top, param._jumpMaxHeight * param._jumpHeightCurve.Evaluate(1.0f), 0.05f);
    EXPECT_NEAR(cat->transform().position().y, 0.0f, 1e-4f) << "landed back at its start";
    EXPECT_EQ(FirstAnim(cat->basicBehavior())->GetCurrentStateName(0), "Dropped");

    // A fish goes back to the pool 8 units behind Pom.
    ASSERT_TRUE(fish->isRented());
    float behind = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
        // Recorded before Pom is placed and the world moves again, and only while the fish is
        // rented, so this holds the last place in flight and not where a returned fish rests. With
        // Pom at 33 the limit is x = 25.
        if (fish->isRented()) behind = fish->transform().position().x - player->position().x;
        PutPom(33.0f, 6.0f);
        return !fish->isRented();
    }, 600));
    EXPECT_NEAR(behind, -8.0f, 0.3f) << "last seen just short of 8 behind Pom";
    EXPECT_FALSE(fish->gameObject().activeSelf());
    EXPECT_TRUE(damages.empty());
}

TEST_F(BombAndFishTest, ThrowCatWithOnlyPausesNeverThrowsAndAFishReturnsOnTheField) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    const auto* shipped = engine::Resources::Load<EnemyThrowCatParam>("Game/Param/Enemy/EnemyThrowCatParam");
    EnemyThrowCatParam pauses = *shipped;
    using TP = EnemyThrowCatParam::ThrowPattern;
    pauses._throwBeginLengthCustom = false;
    pauses._throwInterval = 0.2f;
    // Two equal entries and not one: the index then flips between 0 and 1 at each step and can be
    // counted, whereas a single entry would wrap to 0 every time.
    pauses._throwPatterns = {TP::NotThrow, TP::NotThrow};
    EnemyThrowCat* cat = Make<EnemyThrowCat>("Game/Prefab/Enemy/EnemyThrowCat", {40.0f, 0.0f});
    cat->SetParam(&pauses);
    world->Tick();
    int changes = 0;
    int last = cat->throwPatternID();
    for (int i = 0; i < 180; ++i) {
        PutPom(34.0f, 6.0f);
        if (cat->throwPatternID() != last) ++changes;
        last = cat->throwPatternID();
        ASSERT_TRUE(Flying(*world).empty());
        ASSERT_EQ(cat->state(), EnemyThrowCat::State::Stand);
    }
    // 180 frames are 3 seconds, or about 15 intervals of 0.2 s; 10 leaves room for frame rounding
    // and the first wait.
    EXPECT_GE(changes, 10) << "steps its pattern every interval";

    // A fish that meets the field goes back to the pool.
    engine::GameObject* block = world->CreateGameObject("Wall");
    block->SetLayer(10);
    block->SetTag("FieldCollision");
    block->transform().SetPosition({36.0f, 1.0f, 0.0f});
    block->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    // The wall reaches from x = 35.75 to 36.25 and from y = 0 to 2, so a fish flying left from the
    // cat at 40, at a height of 0.5, must run into it.
    block->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 2.0f});
    EnemyThrowCatParam thrower = pauses;
    thrower._throwBeginLengthCustom = false;
    thrower._throwPatterns = {TP::StandThrow};
    thrower._throwInterval = 0.5f;
    cat->SetParam(&thrower);
    // Puts the cat back into waiting with the new pattern; Pom is then held 20 away for 40 frames,
    // about 0.67 s, which is longer than the 0.5 s interval.
    cat->Relocate();
    for (int i = 0; i < 40; ++i) PutPom(20.0f, 6.0f);  // waits past its interval
    EnemyThrowCatFish* fish = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        player->SetPosition({33.0f, 6.0f});
        const auto f = Flying(*world);
        if (fish == nullptr && !f.empty() && f[0]->throwed()) fish = f[0];
        // Both parts are needed: before the first throw there is no fish to ask, and afterwards
        // the same fish has to be back in the pool.
        return fish != nullptr && !fish->isRented();
    }, 240));
    // The wall's centre less 0.6 is 35.4, while the distance rule would let the fish fly on to x =
    // 25 with Pom at 33.
    EXPECT_GT(fish->transform().position().x, 36.0f - 0.6f) << "stopped at the wall, not 8 behind Pom";
    EXPECT_TRUE(damages.empty());
}

TEST_F(BombAndFishTest, AnyFishContactHurtsPomAndAFishThatDownsPomMakesItsCatWin) {
    // Two lives, so that the first fish hurts Pom without a defeat and a later one brings it
    // about.
    Player* p = Start(PlayerType::Normal, /*life=*/2);
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    const auto* shipped = engine::Resources::Load<EnemyThrowCatParam>("Game/Param/Enemy/EnemyThrowCatParam");
    EnemyThrowCatParam param = *shipped;
    using TP = EnemyThrowCatParam::ThrowPattern;
    param._throwBeginLengthCustom = false;
    param._throwInterval = 1.0f;
    param._throwPatterns = {TP::StandThrow};
    EnemyThrowCat* cat = Make<EnemyThrowCat>("Game/Prefab/Enemy/EnemyThrowCat", {40.0f, 0.0f});
    cat->SetParam(&param);
    world->Tick();
    engine::Animator* anim = FirstAnim(cat->basicBehavior());
    ASSERT_NE(anim, nullptr);

    // Pom standing on the fish's line is hurt by the fish, which goes back.
    EnemyThrowCatFish* first = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // Only x is held. Pom keeps the height reached on the floor, which leaves the body on the
        // fish's line, unlike the scenarios that hold Pom at y = 6.
        player->SetPosition({34.0f, player->position().y});
        const auto f = Flying(*world);
        if (first == nullptr && !f.empty() && f[0]->throwed()) first = f[0];
        return !damages.empty();
    }, 400));
    ASSERT_NE(first, nullptr);
    const int damage = DamageCalculator::CalcDamagePlayerReceive(DamageAttackRateParam::EnemyAttackType::ThrowCatFish,
                                                                  Row("EP_cat_02"));
    // The expected value comes from the fish's own attack type and the throw cat's row, so damage
    // worked out as an ordinary touch would be noticed.
    EXPECT_EQ(damages[0].damage(), damage);
    EXPECT_EQ(damages[0].type(), DamageEvent::Type::NormalEnemy);
    EXPECT_FALSE(first->isRented()) << "the fish went back";
    EXPECT_FALSE(p->isDead());
    // Gives a wrongly started "Win" a few frames to appear before checking that a mere hit does
    // not trigger it.
    world->Tick(5, -1.0);
    EXPECT_NE(anim->GetCurrentStateName(0), "Win");

    // The fish that takes Pom's last life makes the cat play "Win".
    ASSERT_TRUE(RunUntil([&] {
        player->SetPosition({34.0f, player->position().y});
        return p->isDead();
    }, 1200));
    EXPECT_EQ(anim->GetCurrentStateName(0), "Win");
}

TEST_F(BombAndFishTest, ACatBeatenMidJumpKeepsItsHeightAndItsFishFlyOn) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    const auto* shipped = engine::Resources::Load<EnemyThrowCatParam>("Game/Param/Enemy/EnemyThrowCatParam");
    EnemyThrowCatParam param = *shipped;
    using TP = EnemyThrowCatParam::ThrowPattern;
    param._throwBeginLengthCustom = false;
    param._throwInterval = 0.3f;
    param._throwPatterns = {TP::StandThrow, TP::JumpThrow};
    EnemyThrowCat* cat = Make<EnemyThrowCat>("Game/Prefab/Enemy/EnemyThrowCat", {40.0f, 0.0f});
    cat->SetParam(&param);
    world->Tick();
    // A fish in flight, then the cat in the air.
    ASSERT_TRUE(RunUntil([&] {
        player->SetPosition({33.0f, 6.0f});
        // The Jump state begins at ground level, so the height is required as well; otherwise the
        // cat could be beaten before it has risen.
        return cat->state() == EnemyThrowCat::State::Jump && cat->transform().position().y > 0.5f;
    }, 300));
    const auto flying = Flying(*world);
    // Just the fish of the standing throw: the jump's own fish is not out yet, so flying[0] is
    // clearly the one to follow.
    ASSERT_EQ(flying.size(), 1u);
    EnemyThrowCatFish* fish = flying[0];

    // Karakuri bombs thrown onto it take its life mid-jump.
    for (int n = 0; n < 4 && cat->state() != EnemyThrowCat::State::Down; ++n) {
        // The karakuri stand at 90, 100 and so on, far from Pom and the cat, so that only their
        // bombs, moved by hand, take part. The loop ends as soon as the cat is down and allows up
        // to four hits.
        EnemyKarakuri* k = Place<EnemyKarakuri>("Game/Prefab/Enemy/EnemyKarakuri", {90.0f + 10.0f * n, 0.0f});
        ASSERT_NE(k, nullptr);
        EnemyKarakuriBomb* bomb = k->bomb();
        // Moved before the state change, so that the bomb is already just above the cat when it is
        // let go.
        bomb->transform().SetPosition(cat->transform().position() + engine::Vector3{0.0f, 0.4f, 0.0f});
        bomb->SetAnimationState(EnemyKarakuriBomb::State::Mistake);
        ASSERT_TRUE(RunUntil([&] {
            player->SetPosition({33.0f, 6.0f});
            return !bomb->gameObject().activeSelf();
        }, 30));
    }
    ASSERT_EQ(cat->state(), EnemyThrowCat::State::Down);
    EXPECT_TRUE(cat->dead());
    const float y = cat->transform().position().y;
    // Shows that the cat was beaten in the air; on the ground the unchanged height below would
    // prove nothing.
    EXPECT_GT(y, 0.3f);
    const float fx = fish->transform().position().x;
    for (int i = 0; i < 30; ++i) {
        player->SetPosition({33.0f, 6.0f});
        world->Tick();
    }
    // Exact equality, since even a small step of the jump curve or a fall would change the value.
    EXPECT_EQ(cat->transform().position().y, y) << "no more height updates";
    EXPECT_LT(fish->transform().position().x, fx - 1.0f) << "its fish flies on";
    EXPECT_TRUE(fish->isRented());
    EXPECT_EQ(Count("SE_E_Cat_02_Down"), 1);
}

TEST_F(BombAndFishTest, TemplatesBurstInTheirDefeatStates) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    float x = 60.0f;
    for (const char* kind : {"EnemyKarakuri", "EnemyThrowCat"}) {
        for (const char* state : {"Dead", "OverDead"}) {
            // Placed through the common base type, so the same steps serve both kinds. The four
            // enemies stand at x = 60, 70, 80 and 90.
            RosterFieldEnemy* enemy = Place<RosterFieldEnemy>(std::string("Game/Prefab/Enemy/") + kind, {x, 0.0f});
            ASSERT_NE(enemy, nullptr) << kind;
            // The effect's trace is looked up by the enemy's name, and the same kind appears
            // twice; an old line from "Dead" would otherwise pass for "OverDead".
            traces.clear();
            enemy->basicBehavior().PlayState(state);
            for (int i = 0; i < 40; ++i) {
                // Pom would run on during the 40 frames, so the position is set again before each
                // one to keep the enemies out of reach.
                player->SetPosition({10.0f, 0.001f});
                world->Tick();
            }
            EXPECT_TRUE(Traced("enemy: down effect " + enemy->gameObject().name() + " at=(")) << kind << " " << state;
            x += 10.0f;  // clear of the last thrown bomb
        }
    }
}

}  // namespace
