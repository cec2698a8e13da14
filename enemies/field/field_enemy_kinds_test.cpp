// The moving field enemies met by the real player in a stage scene run headless
// (assets/Test/Scenes/EnemyStage.json: a long floor from x = -20 to 200), placed
// from their shipped templates; and the pure rules of their helpers.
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
#include "enemies/field/enemy_arumajiro.h"
#include "enemies/field/enemy_dotti_kaeru.h"
#include "enemies/field/enemy_fat_cat.h"
#include "enemies/field/enemy_fighting_frog.h"
#include "enemies/field/enemy_king_mole.h"
#include "enemies/field/enemy_mogura.h"
#include "enemies/field/enemy_move_crab.h"
#include "enemies/field/enemy_move_uni.h"
#include "enemies/field/enemy_thief_monkey.h"
#include "enemies/field/enemy_thief_monkey_item.h"
#include "enemies/field/plain_field_enemy.h"
#include "enemies/field/quadratic_function.h"
#include "enemies/field/quadratic_function_range.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/rx/subscription.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/gimmick/banana.h"
#include "stage/manager/stage_manager.h"
#include "tests/enemies/field_stage_fixture.h"
#include "tests/stage/headless_stage.h"

namespace {


// The base fixture brings the stage, Pom and the recorders for sounds, damage and traces that the
// stage tests below read.
class FieldKindsTest : public field_stage_test::FieldStageFixture {
protected:
    FieldKindsTest() : FieldStageFixture("field_kinds") {}

    // An enemy without animators gives null here, so the tests assert on the result before they
    // read a state name from it.
    static engine::Animator* FirstAnim(EnemyBase::BasicBehavior& b) {
        return b.anim().empty() ? nullptr : b.anim()[0].Get();
    }
    float Now() const { return static_cast<float>(world->clock().time()); }
};

// ---------------------------------------------------------------- pure rules

TEST(FieldEnemyRulesTest, PlayerMoveSpeedRatioKeepsItsLastRatioWhilePomStands) {
    using R = EnemyBase::PlayerMoveSpeedRatio;
    // Both working move types go through the same steps, because they must agree on how the ratio
    // is held while Pom stands.
    for (R::MoveType type : {R::MoveType::Fixed, R::MoveType::Straight}) {
        R r;
        r.Initialize(type);
        r.Reset(0.0f);
        r.Update(0.0f);
        EXPECT_EQ(r.moveSpeedRatio(), 0.0f) << "right after relocation the ratio is 0";
        r.Update(1.25f);
        // Negative zero compares equal to zero, so it has to count as standing too and leave the
        // 1.25 of the update before in place.
        r.Update(-0.0f);
        EXPECT_EQ(r.moveSpeedRatio(), 1.25f);
        EXPECT_EQ(r.prevMoveSpeedRatio(), 1.25f);
        r.Update(0.5f);
        EXPECT_EQ(r.moveSpeedRatio(), 0.5f);
    }
    // Initialize is left out on purpose for this one: Reset still stores 0.3, but Update must
    // ignore the 2.0.
    R invalid;
    invalid.Reset(0.3f);
    invalid.Update(2.0f);
    EXPECT_EQ(invalid.moveSpeedRatio(), 0.3f) << "any other move type changes nothing";
}

// The three points lie on y = 4 - (x - 3)², which gives the numbers checked: x = 2 yields 4 - 1 =
// 3, and y = 3 is reached at x = 2 and x = 4. At y = 5 there is no solution, so CalcX has to
// return false.
TEST(FieldEnemyRulesTest, QuadraticFitFailsOnEqualXAndFindsTheVertex) {
    QuadraticFunction f;
    EXPECT_TRUE(f.CalcQuadraticFunction({1, 0}, {3, 4}, {5, 0}));
    EXPECT_NEAR(f.vertex().x, 3.0f, 1e-4f);
    EXPECT_NEAR(f.vertex().y, 4.0f, 1e-4f);
    float y = 0.0f;
    EXPECT_TRUE(f.CalcY(y, 2.0f));
    EXPECT_NEAR(y, 3.0f, 1e-4f);
    float lx = 0.0f, rx = 0.0f;
    EXPECT_TRUE(f.CalcX(lx, rx, 3.0f));
    EXPECT_NEAR(lx, 2.0f, 1e-3f);
    EXPECT_NEAR(rx, 4.0f, 1e-3f);
    EXPECT_FALSE(f.CalcX(lx, rx, 5.0f)) << "above the vertex";
    struct Case {
        engine::Vector2 a, b, c;
    };
    // The first two cases share an x between two points, so no parabola through them exists. The
    // third has three different x values, the first of them 0, and is expected to be refused as
    // well.
    for (const Case& c : {Case{{1, 0}, {1, 2}, {5, 0}}, Case{{1, 0}, {3, 2}, {3, 0}}, Case{{0, 0}, {3, 2}, {5, 0}}}) {
        QuadraticFunction g;
        EXPECT_FALSE(g.CalcQuadraticFunction(c.a, c.b, c.c)) << c.a.x << " " << c.b.x << " " << c.c.x;
        // A function without a fit returns false and still writes its output: y comes in as 3 from
        // the check above and must leave as 0.
        EXPECT_FALSE(g.CalcY(y, 2.0f));
        EXPECT_EQ(y, 0.0f);
    }
    // This time the object already holds a good fit, and the failed one must not overwrite it.
    EXPECT_FALSE(f.CalcQuadraticFunction({1, 0}, {1, 2}, {5, 0}));
    EXPECT_NEAR(f.vertex().y, 4.0f, 1e-4f) << "a failed fit keeps the old vertex";
}

// The three lengths add up to a cycle of 8, and t is how far b lies into its phase. For final form
// Jump and r = 3, b is 5, which is in Yochou from 4 to 6, so t = (5 - 4) / 2 = 0.5. For r = -3, b
// is -1, which wraps to 7 and lands in Landing from 6 to 8, again at 0.5.
TEST(FieldEnemyRulesTest, FrogPhaseFollowsTheRemainingDistance) {
    EnemyDottiKaeruParam p;
    p._jumpTimeDist = 4.0f;
    p._yochouTimeDist = 2.0f;
    p._landingTimeDist = 2.0f;
    using F = EnemyDottiKaeruParam::Form;
    struct Case {
        F final;
        float r;
        F form;
        float t;
    };
    // Final form Jump: h = 2, b = r + 2 (mod 8): [0,4) Jump, [4,6] Yochou, (6,8) Landing.
    // Other final forms: h = 1, b = r + 1 (mod 8): [0,2) Landing, [2,6] Jump, (6,8) Yochou.
    for (const Case& c : {Case{F::Jump, 0.0f, F::Jump, 0.5f}, Case{F::Jump, 3.0f, F::Yochou, 0.5f},
                          Case{F::Jump, 5.0f, F::Landing, 0.5f}, Case{F::Jump, -3.0f, F::Landing, 0.5f},
                          Case{F::Landing, 0.0f, F::Landing, 0.5f}, Case{F::Landing, 3.0f, F::Jump, 0.5f},
                          Case{F::Yochou, 6.0f, F::Yochou, 0.5f}, Case{F::Yochou, -2.0f, F::Yochou, 0.5f}}) {
        p._finalForm = c.final;
        // The starting values are chosen to show whether the call writes: t = -1 is outside the
        // range of a phase position, so a call that left it alone would fail the check.
        F form = F::Jump;
        float t = -1.0f;
        EXPECT_TRUE(p.CalcFromFromRemDist(c.r, form, t));
        EXPECT_EQ(form, c.form) << static_cast<int>(c.final) << " r " << c.r;
        EXPECT_NEAR(t, c.t, 1e-5f) << static_cast<int>(c.final) << " r " << c.r;
    }
    p._yochouTimeDist = 0.0f;
    // Form and t start at values other than the expected ones, which proves that a refused call
    // still sets its outputs, to Landing and 0.
    F form = F::Jump;
    float t = -1.0f;
    EXPECT_FALSE(p.CalcFromFromRemDist(1.0f, form, t)) << "a zero phase length is refused";
    EXPECT_EQ(form, F::Landing);
    EXPECT_EQ(t, 0.0f);
}

// ---------------------------------------------------------------- in the stage

TEST_F(FieldKindsTest, FieldColliderFallsOffALedgeAtConstantSpeedUntilItLands) {
    ASSERT_NE(Start(), nullptr);
    // A block of field 2 high from x = 100 to 104 on the floor.
    engine::GameObject* block = world->CreateGameObject("Block");
    // The block carries the layer and tag of field collision so that the collider under test
    // treats it as ground.
    block->SetLayer(10);
    block->SetTag("FieldCollision");
    block->transform().SetPosition({102.0f, 1.0f, 0.0f});
    block->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    block->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 2.0f});
    world->Tick();
    EnemyBase::FieldCollider c;
    Nu::Math::Capsule2D capsule;
    // The lower centre sits one radius above the local origin, so the capsule's lowest point is at
    // 0.3 - 0.3 = 0 and position() can be read as the height of the feet.
    capsule.st = {0.0f, 0.3f};
    capsule.ed = {0.0f, 0.5f};
    capsule.radius = 0.3f;
    c.SetLocalCapsule(capsule);
    c.Teleport({103.0f, 2.0f}, {1.0f, 0.0f});
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // A forward direction of 0 means the collider is on the ground. At speed 3 a step covers 0.05,
    // so the 1 unit to the ledge at x = 104 takes about 20 steps; the cap of 120 only keeps a
    // failure from looping forever.
    while (c.airForwardDir() == 0.0f && frames < 120) {
        c.Update(dt, 3.0f, false);
        ++frames;
    }
    ASSERT_EQ(c.airForwardDir(), -1.0f) << "walked off the ledge";
    // The fall may begin a little before the edge, as the capsule's round underside has a radius
    // of 0.3; the limit of 0.35 leaves room for that and one step.
    EXPECT_GT(c.position().x, 104.0f - 0.35f);
    const float y0 = c.position().y;
    // Both drops are measured from the same y0. GRAVITY is used as a speed, so one step falls
    // GRAVITY × dt and two steps exactly twice that; a speed that grew would make the second total
    // larger.
    c.Update(dt, 3.0f, false);
    EXPECT_NEAR(y0 - c.position().y, EnemyBase::FieldCollider::GRAVITY * dt, 1e-4f);
    c.Update(dt, 3.0f, false);
    EXPECT_NEAR(y0 - c.position().y, 2.0f * EnemyBase::FieldCollider::GRAVITY * dt, 1e-4f) << "no acceleration";
    frames = 0;
    while (c.airForwardDir() != 0.0f && frames < 120) {
        c.Update(dt, 3.0f, false);
        ++frames;
    }
    EXPECT_EQ(c.airForwardDir(), 0.0f) << "landed on the floor";
    EXPECT_NEAR(c.position().y, 0.0f, 0.05f);
}

TEST_F(FieldKindsTest, MovingCrabWalksAfterSeeingPomAndStopsAtAHit) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    // Pom starts 20 units from the crab, well outside the view range of 9, so the first ticks can
    // show that an unseen Pom leaves the crab standing.
    PutPom(10.0f);
    EnemyMoveCrab* crab = Place<EnemyMoveCrab>("Game/Prefab/Enemy/EnemyMoveCrab", {30.0f, 0.0f});
    ASSERT_NE(crab, nullptr);
    engine::Animator* anim = FirstAnim(crab->basicBehavior());
    ASSERT_NE(anim, nullptr);
    world->Tick(5);
    EXPECT_FALSE(crab->isFoundPlayer());
    EXPECT_EQ(crab->transform().position().x, 30.0f);
    ASSERT_TRUE(RunUntil([&] { return crab->isFoundPlayer(); }, 300));
    // The two bounds pin the moment of sighting: the distance has to be at most 9 but still above
    // 8.8, so the crab reacts within 0.2 units of Pom's run after the range is crossed.
    EXPECT_LE(std::fabs(p->position().x - 30.0f), 9.0f);
    EXPECT_GT(std::fabs(p->position().x - 30.0f), 8.8f) << "seen at the view range";
    world->Tick(10);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Walk_Left") << "first target Left";
    EXPECT_LT(crab->transform().position().x, 30.0f) << "walking to its left end first";
    EXPECT_EQ(Count("SE_E_Crab_Move"), 1);
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 300)) << "Pom runs into the spiky crab";
    EXPECT_FALSE(crab->isEnableMove());
    EXPECT_EQ(Count("SE_E_Crab_Atk"), 1);
    // The position is taken after the hit and compared exactly, with no tolerance, since a stopped
    // crab must not creep at all.
    const float x = crab->transform().position().x;
    world->Tick(30);
    EXPECT_EQ(crab->transform().position().x, x) << "a hit stops the crab where it is";
    EXPECT_TRUE(crab->moveSeHandle().isPaused());
    EXPECT_EQ(Count("SE_E_Crab_Move"), 1) << "one walk-sound handle per crab";

    // Placed again with first target Right: it walks right first, and the leg back
    // from the right end walks left.
    EnemyMoveCrab* right = Place<EnemyMoveCrab>("Game/Prefab/Enemy/EnemyMoveCrab", {p->position().x + 20.0f, 0.0f});
    ASSERT_NE(right, nullptr);
    // Place has already set the crab up with its default target, so Relocate is called again to
    // start the trip with the new one.
    right->SetFirstTimeMoveTarget(EnemyMoveCrab::FirstTimeMoveTarget::Right);
    right->Relocate();
    const float rx = right->transform().position().x;
    engine::Animator* ranim = FirstAnim(right->basicBehavior());
    ASSERT_NE(ranim, nullptr);
    bool sawRight = false;
    bool walkedBack = false;
    for (int i = 0; i < 400 && !walkedBack; ++i) {
        // Pom is put back on each pass, 5 units to the left: near enough to be seen within 9, too
        // far to touch the crab. Pom still counts as running, which matters because the crab's
        // pace follows Pom's speed ratio, checked after the loop.
        p->SetPosition({rx - 5.0f, 0.001f});  // Pom held in view, running on the spot
        world->Tick();
        if (!right->isFoundPlayer()) continue;
        if (right->roundTripMove().state() == RoundTripMove::State::MoveFirstTime) {
            sawRight = sawRight || ranim->GetCurrentStateName(0) == "Walk_Right";
        }
        // Move0to1 is the leg from the first target to the other end, here from right to left.
        // Waiting until the crab is back within 1.4 of its start checks the animation well into
        // the leg and not on the frame of the turn.
        if (right->roundTripMove().state() == RoundTripMove::State::Move0to1 &&
            right->transform().position().x < rx + 1.4f) {
            walkedBack = true;
            EXPECT_EQ(ranim->GetCurrentStateName(0), "Walk_Left") << "the leg from the right end walks left";
        }
    }
    EXPECT_TRUE(sawRight);
    EXPECT_TRUE(walkedBack);
    EXPECT_GT(right->moveSpeedRatio(), 0.0f);
    ASSERT_TRUE(right->moveSeHandle().isPlaying()) << "its looping walk sound";

    // Off the stage's active range the walk sound pauses; back in it, the same sound plays on.
    const int plays = Count("SE_E_Crab_Move");
    // Pom is moved 65 units away in one go. Movement stays enabled, so the pause checked below
    // comes from the distance and not from the crab having been stopped.
    p->SetPosition({rx + 60.0f, 0.001f});
    world->Tick(3);
    EXPECT_TRUE(right->isEnableMove());
    EXPECT_TRUE(right->moveSeHandle().isPaused());
    p->SetPosition({rx - 5.0f, 0.001f});
    world->Tick(3);
    EXPECT_TRUE(right->moveSeHandle().isPlaying());
    // An unchanged play count tells a resumed sound from one that was started afresh.
    EXPECT_EQ(Count("SE_E_Crab_Move"), plays) << "one walk-sound handle per crab";
}

TEST_F(FieldKindsTest, MolesWarnThenJumpOutAFrameApart) {
    ASSERT_NE(Start(), nullptr);
    struct Case {
        const char* path;
        const char* appearSe;
    };
    float at = 40.0f;
    for (const Case& c : {Case{"Game/Prefab/Enemy/EnemyMogura", "SE_E_Mole_Appear"},
                          Case{"Game/Prefab/Enemy/EnemyKingMole", "SE_E_Mole_02_Appear"}}) {
        // Each mole starts with Pom 20 units to its left, far enough for it to keep waiting. The
        // second mole stands 40 further on, so the first is by then 20 units behind Pom.
        PutPom(at - 20.0f);
        EnemyMogura* mole = Place<EnemyMogura>(c.path, {at, 0.0f});
        ASSERT_NE(mole, nullptr);
        engine::Animator* anim = FirstAnim(mole->basicBehavior());
        ASSERT_NE(anim, nullptr);
        world->Tick(2);
        EXPECT_EQ(mole->state(), EnemyMogura::State::WaitYochou);
        // The recorded sounds are emptied before the approach so that the counts of 0 and then 1
        // cover just this mole's appearance.
        sink.Clear();
        // Although Pom crosses both trigger distances in one move, the mole may advance by one
        // state a frame: it first shows the warning with no appear sound, and jumps out on the
        // next tick.
        PutPom(at - 1.0f);  // past both distances at once
        EXPECT_EQ(mole->state(), EnemyMogura::State::Yochou) << c.path;
        EXPECT_EQ(anim->GetCurrentStateName(0), "Appear");
        EXPECT_EQ(Count(c.appearSe), 0);
        world->Tick();
        EXPECT_EQ(mole->state(), EnemyMogura::State::Tobidashi);
        EXPECT_EQ(anim->GetCurrentStateName(0), "AppearEnd");
        EXPECT_EQ(Count(c.appearSe), 1) << c.path;
        at += 40.0f;
    }
}

TEST_F(FieldKindsTest, PacedFrogShowsThePhaseOfTheRemainingDistanceAndLandsOnRelocation) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    sink.Clear();
    EnemyDottiKaeru* frog = Place<EnemyDottiKaeru>("Game/Prefab/Enemy/EnemyDottiKaeru", {60.0f, 0.0f});
    ASSERT_NE(frog, nullptr);
    EXPECT_EQ(Count("SE_E_Kaeru_Land"), 1) << "the relocation at creation lands";
    const auto* param = engine::Resources::Load<EnemyDottiKaeruParam>("Game/Param/Enemy/EnemyDottiKaeruParam");
    ASSERT_NE(param, nullptr);
    bool jumped = false;
    for (int i = 0; i < 200; ++i) {
        world->Tick();
        EnemyDottiKaeruParam::Form form;
        float t = 0.0f;
        // The test works out the expected phase on its own, from the same distance of 60 minus
        // Pom's x, and compares the frog with it.
        ASSERT_TRUE(param->CalcFromFromRemDist(60.0f - player->position().x, form, t));
        // Near a phase border the frog, one frame behind, may still show the previous form. Such
        // frames are skipped, and the height tolerance of 0.2 below absorbs the same lag inside a
        // jump.
        if (frog->curForm() != form) continue;  // the look-up used last frame's distance
        if (form == EnemyDottiKaeruParam::Form::Jump) {
            jumped = true;
            EXPECT_NEAR(frog->transform().position().y, param->_jumpHeightCurve.Evaluate(t) * param->_jumpHeight, 0.2f);
        }
    }
    // Guards the loop: if each frame had been skipped or no jump had come up, the height check
    // would not have run and the test would pass for nothing.
    EXPECT_TRUE(jumped);
    const int lands = Count("SE_E_Kaeru_Land");
    frog->Relocate();
    EXPECT_EQ(Count("SE_E_Kaeru_Land"), lands + 1) << "every relocation lands";
}

TEST_F(FieldKindsTest, ArmadilloWakesInRangeRollsAndBouncesOffWalls) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(20.0f);
    EnemyArumajiro* ball = Place<EnemyArumajiro>("Game/Prefab/Enemy/EnemyArumajiro", {40.0f, 0.0f});
    ASSERT_NE(ball, nullptr);
    // The length is 2π × 0.32, the way round a circle of radius 0.32, and it is what turns
    // distance into rotation further down.
    EXPECT_FLOAT_EQ(ball->circumferenceLength(), 2.0106194f) << "no circle collider";
    world->Tick(3);
    EXPECT_EQ(ball->state(), EnemyArumajiro::State::Wait);
    ASSERT_TRUE(RunUntil([&] { return ball->state() != EnemyArumajiro::State::Wait; }, 300));
    // With the ball at 40, waking has to happen while Pom is between 32 and 32.2, which leaves one
    // frame or so of running as slack.
    EXPECT_LE(40.0f - p->position().x, 8.0f);
    EXPECT_GT(40.0f - p->position().x, 7.8f) << "wakes at the default length 8";
    ASSERT_TRUE(RunUntil([&] { return ball->state() == EnemyArumajiro::State::Spin; }, 120));
    EXPECT_FALSE(ball->spinDir()) << "rolls left, towards Pom";
    // The part that turns is the first child of the ball's first child; the ball's own transform
    // only carries the position, so the rotation has to be read there.
    engine::GameObject* spin = ball->gameObject().transform().GetChild(0)->GetChild(0) != nullptr
                                   ? &ball->gameObject().transform().GetChild(0)->GetChild(0)->gameObject()
                                   : nullptr;
    ASSERT_NE(spin, nullptr);
    const float x0 = ball->transform().position().x;
    const auto* param = engine::Resources::Load<EnemyArumajiroParam>("Game/Param/Enemy/EnemyArumajiroParam");
    ASSERT_NE(param, nullptr);
    float expected = 0.0f;
    // Six frames keep the roll short of a full turn, which the angle check relies on because an
    // angle read from a rotation cannot count whole turns.
    for (int i = 0; i < 6; ++i) {
        world->Tick();
        // Each frame rolls moveSpeed × frame time × Pom's special-move ratio of that frame.
        expected += param->moveSpeed() / 60.0f * StageManager::Instance()->playerSpecialMoveSpdRatio();
    }
    ASSERT_EQ(ball->state(), EnemyArumajiro::State::Spin);
    const float rolled = x0 - ball->transform().position().x;
    EXPECT_NEAR(rolled, expected, 0.15f * expected);
    const float turned = spin->transform().localRotation().eulerAngles().z;  // left: counter-clockwise
    // Rolling without slipping turns the ball by distance over circumference: 0.5 units give 0.5 /
    // 2.0106 × 360, about 89.5 degrees. The measured distance is used and not the expected one, so
    // the 15 percent slack above does not carry over.
    EXPECT_NEAR(turned, rolled / 2.0106194f * 360.0f, 0.5f);

    // Field contacts: wall normals set the direction, a landing keeps it.
    engine::GameObject* floor = world->FindWithTag("FieldCollision");
    ASSERT_NE(floor, nullptr);
    struct Case {
        engine::Vector2 normal;
        bool dir;
    };
    // The order matters, since the direction carries over between cases. A wall on the left sends
    // the ball right and a floor hit must keep that; then a wall on the right sends it left and a
    // floor hit must keep that too.
    for (const Case& c : {Case{{1, 0}, true}, Case{{0, 1}, true}, Case{{-1, 0}, false}, Case{{0, 1}, false}}) {
        engine::Collision2D hit;
        hit.gameObject = floor;
        hit.contacts.push_back({{40.0f, 0.0f}, c.normal});
        // The contact is built by hand and handed straight to the callback, so the normal is exact
        // and no physics step is needed.
        ball->OnCollisionEnter2D(hit);
        EXPECT_EQ(ball->spinDir(), c.dir) << c.normal.x << "," << c.normal.y;
        EXPECT_EQ(ball->state(), EnemyArumajiro::State::Bounce);
    }
    // A last contact with a wall on the right leaves the ball heading left, towards Pom, which the
    // next part needs for the two to meet.
    ball->OnCollisionEnter2D([&] {
        engine::Collision2D hit;
        hit.gameObject = floor;
        hit.contacts.push_back({{40.0f, 0.0f}, {-1.0f, 0.0f}});
        return hit;
    }());

    // Rolling into Pom: Pom is hurt, the ball plays no attack.
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 300));
    engine::Animator* stay = FirstAnim(ball->basicBehavior());
    ASSERT_NE(stay, nullptr);
    EXPECT_NE(stay->GetCurrentStateName(0), "Attack");
    EXPECT_FALSE(ball->enableCollision());
}

TEST_F(FieldKindsTest, FatCatDropsNearPomAndItsLandingHurtsAGroundedPom) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    // Pom is 20 units away and the cat hangs at 3.2, so the first ticks show it waiting before Pom
    // comes within its start distance.
    PutPom(20.0f);
    EnemyFatCat* cat = Place<EnemyFatCat>("Game/Prefab/Enemy/EnemyFatCat", {40.0f, 3.2f});
    ASSERT_NE(cat, nullptr);
    world->Tick(2);
    EXPECT_EQ(cat->AnimationState(), EnemyFatCat::State::Standby) << "told by the marker on its Idle";
    const auto* param = engine::Resources::Load<EnemyFatCatParam>("Game/Param/Enemy/EnemyFatCatParam");
    ASSERT_NE(param, nullptr);
    ASSERT_TRUE(RunUntil([&] { return cat->AnimationState() == EnemyFatCat::State::Falling; }, 300));
    EXPECT_LE(std::fabs(40.0f - p->position().x), param->_startDistance + 0.2f);
    EXPECT_NEAR(cat->transform().position().y, 3.2f, 0.3f);
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 120));
    EXPECT_NEAR(cat->transform().position().y, 0.0f, 0.1f) << "landed";
    // The expected damage is worked out for the FatCatWave attack type, which ties the hit to the
    // landing's wave.
    EXPECT_EQ(damages[0].damage(), DamageCalculator::CalcDamagePlayerReceive(
                                       DamageAttackRateParam::EnemyAttackType::FatCatWave, cat->enemyParam()));
    EXPECT_EQ(FirstAnim(cat->basicBehavior())->GetCurrentStateName(0), "Land");

    // Stomped, the cat loses nothing and Pom bounces off it.
    const int hp = cat->hp();
    // Pom must be back on the ground and past the hit before the next part, or the earlier damage
    // would mix with the stomp.
    ASSERT_TRUE(RunUntil([&] { return p->isLanding(); }, 240));
    world->Tick(200);  // the wave's hit has blinked out
    enemyDowns.clear();
    sink.Clear();
    // Pom is taken 20 units off before the relocation, so the cat is set up again with nobody near
    // it.
    PutPom(cat->transform().position().x - 20.0f);
    cat->Relocate();  // contacts on again; a dropped cat stays down where it landed
    EXPECT_TRUE(cat->isFalled());
    world->Tick(5);
    ASSERT_TRUE(cat->enableCollision());
    EXPECT_NEAR(cat->transform().position().y, 0.0f, 0.1f) << "a dropped cat stays down after relocation";
    // Pom is released 3.6 units short of the cat and 6 up, because it keeps running while it falls
    // and so comes down on top of it.
    p->SetPosition({cat->transform().position().x - 3.6f, 6.0f});
    float top = 0.0f;
    bool stomped = false;
    // The loop ends on the very frame the stomp sound is recorded, so the velocity read below is
    // still that of the take-off.
    for (int i = 0; i < 240 && !stomped; ++i) {
        world->Tick();
        stomped = Count("SE_POM_CMN_StompEnemy") > 0;
    }
    ASSERT_TRUE(stomped);
    // The bounce starts at the normal jump speed scaled by the cat's _scaleStompJump (less a frame of fall).
    const float bounce = p->playerMove()->param().normalJumpSpd * param->_scaleStompJump;
    // A scale above 1 is needed for the check to mean something; at 1 the bounce could not be told
    // from a normal jump.
    ASSERT_GT(param->_scaleStompJump, 1.0f);
    EXPECT_NEAR(p->playerMove()->verticalVelocity(), bounce, 0.05f * bounce);
    for (int i = 0; i < 30; ++i) {
        world->Tick();
        top = std::max(top, p->position().y);
    }
    EXPECT_EQ(cat->hp(), hp) << "a stomp does the fat cat no harm";
    EXPECT_FALSE(cat->dead());
    EXPECT_TRUE(enemyDowns.empty());
    EXPECT_GT(top, 1.5f) << "Pom bounces off it";

    // A cat that starts on the ground never drops, and Pom in the air takes no wave.
    EnemyFatCatParam ground = *param;
    ground._startGround = true;
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Enemy/EnemyFatCat");
    ASSERT_NE(t, nullptr);
    engine::GameObject* o =
        engine::Instantiate(*t, {p->position().x + 6.0f, 3.2f, 0.0f}, engine::Quaternion::identity());
    EnemyFatCat* still = o->GetComponent<EnemyFatCat>();
    still->SetParam(&ground);
    // Pom starts only 6 units away and 90 ticks pass, yet the height has to stay at 3.2. A cat
    // that starts on the ground counts as fallen from the beginning, so it has no drop left to
    // make.
    world->Tick(90);
    EXPECT_NEAR(still->transform().position().y, 3.2f, 1e-4f);
    EXPECT_TRUE(still->isFalled());
}

TEST_F(FieldKindsTest, FightingFrogRisesSpikedAndKeepsAMinimumPace) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(20.0f);
    const auto* shipped = engine::Resources::Load<EnemyFightingFrogParam>("Game/Param/Enemy/EnemyFightingFrogParam");
    ASSERT_NE(shipped, nullptr);
    // A changed copy is used here too. The minimum is raised to 3, above what Pom's run gives, so
    // the lower limit and not Pom's speed decides the pace.
    EnemyFightingFrogParam slow = *shipped;
    slow._speedRatioMin = 3.0f;  // above Pom's run
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Enemy/EnemyFightingFrog");
    ASSERT_NE(t, nullptr);
    engine::GameObject* o = engine::Instantiate(*t, {40.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
    EnemyFightingFrog* frog = o->GetComponent<EnemyFightingFrog>();
    frog->SetParam(&slow);
    engine::Animator* anim = FirstAnim(frog->basicBehavior());
    ASSERT_NE(anim, nullptr);
    bool spiked = false;
    float top = 0.0f;
    for (int i = 0; i < 400 && p->position().x < 39.0f; ++i) {
        world->Tick();
        // Checked on each tick, since the animator's speed must not dip below the minimum even for
        // one frame.
        EXPECT_GE(anim->speed(), slow._speedRatioMin);
        // Height is recorded only while the spikes are up, so the final check proves that the frog
        // rises spiked and not merely that it does both at some time.
        if (frog->attribute() == EnemyCollisionTester::Attribute::TogeUp) {
            spiked = true;
            top = std::max(top, frog->transform().position().y);
        }
    }
    EXPECT_TRUE(spiked) << "rises with its spikes up";
    EXPECT_GT(top, 0.3f);
}

TEST_F(FieldKindsTest, EveryTemplateBurstsInItsDefeatStates) {
    ASSERT_NE(Start(), nullptr);
    PutPom(10.0f);
    // Each placement moves 3 units on, and 12 kinds with 2 states make 24 of them. The last stands
    // at 129 and the monkey at 132, still on the floor that ends at 200 and far from Pom at 10.
    float x = 60.0f;
    for (const char* kind :
         {"EnemyCat", "EnemyCrow", "EnemyArumajiro", "EnemyNoMoveCrab", "EnemyMoveCrab", "EnemyNoMoveUni",
          "EnemyMoveUni", "EnemyMogura", "EnemyKingMole", "EnemyDottiKaeru", "EnemyFatCat", "EnemyFightingFrog"}) {
        for (const char* state : {"Dead", "OverDead"}) {
            EnemyBase* enemy = Place<EnemyBase>(std::string("Game/Prefab/Enemy/") + kind, {x, 0.0f});
            ASSERT_NE(enemy, nullptr) << kind;
            EnemyBase::BasicBehavior* basic = nullptr;
            // The basic behaviour is reached through two separate classes, so both casts are tried
            // and the assertion catches a kind that is neither.
            if (auto* r = dynamic_cast<RosterFieldEnemy*>(enemy)) basic = &r->basicBehavior();
            if (auto* p = dynamic_cast<PlainFieldEnemy*>(enemy)) basic = &p->basicBehavior();
            ASSERT_NE(basic, nullptr) << kind;
            // A mole is beaten only once it has shown its body.
            if (engine::GameObject* root = basic->enemyRootTransform()) root->SetActive(true);
            // Cleared for each state, or the trace left by "Dead" would satisfy the check for
            // "OverDead" of the same kind.
            traces.clear();
            basic->PlayState(state);
            for (int i = 0; i < 40; ++i) {
                player->SetPosition({10.0f, 0.001f});  // Pom held back: the paced frog keeps its phase
                world->Tick();
            }
            // The text runs on to " at=(" so that the name has to match to its end, not just as
            // the start of a longer one.
            EXPECT_TRUE(Traced("enemy: down effect " + enemy->gameObject().name() + " at=(")) << kind << " " << state;
            x += 3.0f;
        }
    }
    // The monkey lives in its course.
    EnemyThiefMonkey* monkey = Place<EnemyThiefMonkey>("Game/Prefab/Enemy/EnemyThiefMonkeyCourse", {x, 0.0f});
    ASSERT_NE(monkey, nullptr);
    traces.clear();
    monkey->basicBehavior().PlayState("Dead");
    world->Tick(60);
    EXPECT_TRUE(Traced("enemy: down effect EnemyThiefMonkey at=("));
}

TEST_F(FieldKindsTest, FloatingUrchinMovesFromPlacementAndAHitThatLeavesPomUpKeepsItMoving) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    EnemyMoveUni* uni = Place<EnemyMoveUni>("Game/Prefab/Enemy/EnemyMoveUni", {40.0f, 0.3f});
    ASSERT_NE(uni, nullptr);
    // No tick is needed for this: OnRelocate has already started the path and enabled the
    // movement, which it does only when the parameter asset was loaded.
    EXPECT_TRUE(uni->isEnableMove());
    EXPECT_EQ(uni->idleAccent().state(), EnemyUniIdleAccentAnimationControl::State::Idle);
    // The sound comes with a leg between the end points, so hearing it shows that the urchin has
    // finished its first trip and turned.
    ASSERT_TRUE(RunUntil([&] { return Count("SE_E_Uni_Move") > 0; }, 300)) << "floats from placement on";
    EXPECT_NE(uni->transform().position().y, 0.3f);
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 400)) << "Pom runs into it";
    EXPECT_EQ(Count("SE_E_Uni_Atk"), 1);
    EXPECT_FALSE(p->isDead());
    // A hit that leaves Pom alive keeps the move flag and sets the accent to wait for "Idle"; only
    // a hit that downs Pom would clear the flag and put the accent in Stop.
    EXPECT_TRUE(uni->isEnableMove()) << "Pom is still up: it floats on";
    EXPECT_NE(uni->idleAccent().state(), EnemyUniIdleAccentAnimationControl::State::Stop);
    const float y = uni->transform().position().y;
    world->Tick(20);
    EXPECT_NE(uni->transform().position().y, y);
}

// Each loot item keeps its next copy built ahead and inactive; the drop hands that
// one out, the same as a copy built on the drop, and a return builds the next.
TEST_F(FieldKindsTest, ThiefMonkeyLootIsBuiltAheadAndDropsAsABuiltCopyWould) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    EnemyThiefMonkey* monkey = Place<EnemyThiefMonkey>("Game/Prefab/Enemy/EnemyThiefMonkeyCourse", {40.0f, 0.0f});
    ASSERT_NE(monkey, nullptr);
    world->Tick(2);
    // The loot items are looked up among the children of the monkey's parent, so they are its
    // siblings in the course.
    engine::Transform& course = *monkey->gameObject().transform().parent();
    int items = 0;
    for (int i = 0; i < course.childCount(); ++i) {
        auto* item = course.GetChild(i)->gameObject().GetComponent<EnemyThiefMonkeyItem>();
        // The course also holds other objects, such as the monkey itself; those without the item
        // component are passed over, and the count at the end proves that three were tested.
        if (item == nullptr) continue;
        ++items;
        const std::string name = item->gameObject().name();
        engine::GameObject* ready = item->readyObj();
        ASSERT_NE(ready, nullptr) << name;
        EXPECT_FALSE(ready->activeSelf()) << name;

        // The child index spreads the drops along x, so the child at index 3 falls at 44, and a
        // copy left at some earlier place would show.
        const engine::Vector2 at{41.0f + static_cast<float>(i), 3.0f};
        item->Drop(monkey, at, {1.0f, 2.0f});
        ASSERT_EQ(item->droppedObj(), ready) << name << ": the copy built ahead is the one dropped";
        EXPECT_EQ(item->readyObj(), nullptr) << name;
        EXPECT_TRUE(ready->activeInHierarchy()) << name;

        // A copy built on the drop, as the item did before: built, placed, bananas told.
        const bool banana = ready->name().find("Banana") != std::string::npos;
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(
            banana ? "Game/Prefab/Enemy/ThiefMonkeyBanana" : "Game/Prefab/Enemy/ThiefMonkeyCoin");
        ASSERT_NE(t, nullptr);
        // The dropped copy is written out before any tick, while it still stands where Drop put
        // it; after a tick it would have moved and could not match a fresh one.
        const engine::Json readyJson = engine::ObjectToJson(*ready);
        engine::GameObject* built = engine::Instantiate(*t, &item->transform());
        ASSERT_NE(built, nullptr);
        built->transform().SetPosition({at.x, at.y, 0.0f});
        // A fresh copy has not been told who dropped it, so Drop is called on its banana parts by
        // hand to bring it to the same state.
        for (int c = 0; c < built->transform().childCount(); ++c) {
            if (auto* b = built->transform().GetChild(c)->gameObject().GetComponent<Banana>()) b->Drop(monkey);
        }
        // Comparing the two whole JSON texts covers the components and children that are written
        // out, without listing fields here.
        EXPECT_EQ(engine::ObjectToJson(*built).dump(), readyJson.dump()) << name;
        world->Destroy(built);

        item->ReturnBag();
        EXPECT_FALSE(item->dropped()) << name;
        ASSERT_NE(item->readyObj(), nullptr) << name << ": the next copy is built on the return";
        // The new ready copy has to be a different object, because the one that was dropped is
        // spent once it has been returned.
        EXPECT_NE(item->readyObj(), ready) << name;
        EXPECT_FALSE(item->readyObj()->activeSelf()) << name;
        world->Tick();
        EXPECT_EQ(item->droppedObj(), nullptr) << name;
    }
    EXPECT_EQ(items, 3);
}

TEST_F(FieldKindsTest, ThiefMonkeyRunsAheadToItsEndFreezesOnItsBananaAndDropsItsBag) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    EnemyThiefMonkey* monkey = Place<EnemyThiefMonkey>("Game/Prefab/Enemy/EnemyThiefMonkeyCourse", {40.0f, 0.0f});
    ASSERT_NE(monkey, nullptr);
    engine::GameObject* course = &monkey->gameObject().transform().parent()->gameObject();
    // Looks among the course's direct children by exact name and gives null when there is none.
    auto child = [&](const char* name) -> engine::GameObject* {
        for (int i = 0; i < course->transform().childCount(); ++i) {
            engine::GameObject& c = course->transform().GetChild(i)->gameObject();
            if (c.name() == name) return &c;
        }
        return nullptr;
    };
    engine::GameObject* end = child("MoveEnd");
    ASSERT_NE(end, nullptr);
    const float endX = end->transform().position().x;
    // The arc: Calc left of it gives the left marker's height, inside the parabola's.
    auto* line = child("JumpLine")->GetComponent<QuadraticFunctionRange>();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->quadraticFunction().calced());
    // y starts at -1 so that the 0 of the next check must have been written by Calc, which returns
    // false outside the range but still sets a height.
    float y = -1.0f;
    EXPECT_FALSE(line->Calc(y, 42.99f));
    EXPECT_EQ(y, 0.0f) << "the left marker's height";
    EXPECT_TRUE(line->Calc(y, 43.0f)) << "a marker's x counts as inside";
    EXPECT_TRUE(line->Calc(y, 45.0f));
    EXPECT_NEAR(y, 1.6f, 1e-3f);

    world->Tick(5);
    EXPECT_EQ(monkey->state(), EnemyThiefMonkey::State::Wait);
    EXPECT_EQ(monkey->transform().position().x, 40.0f);
    ASSERT_TRUE(RunUntil([&] { return monkey->state() != EnemyThiefMonkey::State::Wait; }, 400));
    // The monkey starts running once Pom is within its begin length; the extra 0.2 allows for the
    // distance Pom covers in a frame.
    EXPECT_LT(40.0f - p->position().x, monkey->moveBeginLength() + 0.2f);
    bool leapt = false;
    bool frozen = false;
    for (int i = 0; i < 600 && p->position().x < endX - 1.5f; ++i) {
        world->Tick();
        const float px = p->position().x;
        if (monkey->state() == EnemyThiefMonkey::State::Jump) leapt = leapt || monkey->transform().position().y > 0.8f;
        if (monkey->state() == EnemyThiefMonkey::State::HitBanana && p->isStumble()) {
            // Frozen while Pom stumbles on its banana.
            const float mx = monkey->transform().position().x;
            world->Tick(5);
            EXPECT_EQ(monkey->transform().position().x, mx);
            frozen = true;
        }
        if (monkey->state() == EnemyThiefMonkey::State::Move && !frozen) {
            const float begin = 40.0f - monkey->moveBeginLength();
            // Pom's progress from the trigger point to the end is mapped onto the monkey's own way
            // there, so both arrive together. With a begin length of 5 and an end at 100, Pom at
            // 67.5 is (67.5 - 35) / 65 = 0.5 of the way, which puts the monkey at 40 + 0.5 × 60 =
            // 70.
            EXPECT_NEAR(monkey->transform().position().x, 40.0f + (px - begin) / (endX - begin) * (endX - 40.0f),
                        0.25f);
        }
    }
    EXPECT_TRUE(leapt) << "follows its arc";
    EXPECT_TRUE(child("CarryItem")->GetComponent<EnemyThiefMonkeyItem>()->dropped()) << "dropped as the bag passed";
    EXPECT_TRUE(frozen) << "its banana tripped Pom";
    EXPECT_GT(monkey->transform().position().x, endX - 1.5f) << "ahead of Pom to its end";

    // Hit, it drops the bag, which spills its loot where it lands.
    EnemyThiefMonkeyBag* bag = monkey->carryBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->carried());
    bag->DropBag();
    EXPECT_FALSE(bag->carried());
    ASSERT_TRUE(RunUntil([&] { return child("AwayItem_0")->GetComponent<EnemyThiefMonkeyItem>()->dropped(); }, 240))
        << "the bag lands and spills";
    // Each item flies off with _awayedDropVec + _awayedDropAddVec x i: the second one faster on both axes.
    std::vector<engine::Vector2> speeds;
    // The order of the names matters: the index into speeds is used as the i of the formula below.
    for (const char* name : {"AwayItem_0", "AwayItem_1"}) {
        auto* item = child(name)->GetComponent<EnemyThiefMonkeyItem>();
        ASSERT_TRUE(item->dropped()) << name;
        ASSERT_NE(item->droppedObj(), nullptr) << name;
        EXPECT_NEAR(item->droppedObj()->transform().position().x, bag->bagModel()->transform().position().x, 0.5f);
        auto* body = item->droppedObj()->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr) << name;
        // An impulse on a body at rest gives it a velocity of impulse over mass, so multiplying by
        // the mass recovers the impulse. With a drop vector of (2, 3) and an addition of (1, 1),
        // the second item should show (3, 4).
        speeds.push_back(body->velocity() * body->mass());
    }
    const engine::Vector2 dropVec = bag->awayedDropVec();
    const engine::Vector2 addVec = bag->awayedDropAddVec();
    for (int i = 0; i < 2; ++i) {
        // The impulse, less at most one step of gravity on y.
        EXPECT_NEAR(speeds[i].x, dropVec.x + addVec.x * static_cast<float>(i), 0.05f) << i;
        EXPECT_NEAR(speeds[i].y, dropVec.y + addVec.y * static_cast<float>(i), 0.4f) << i;
    }
    EXPECT_GT(speeds[1].y, speeds[0].y);

    // Relocated with its end behind it: reported once, it stays where it was placed.
    PutPom(monkey->transform().position().x - 6.0f);
    // The end is moved 30 units behind the monkey, a course it cannot run ahead on, so it has to
    // stay in Wait even with Pom only 6 units away.
    end->transform().SetPosition({monkey->transform().position().x - 30.0f, 0.0f, 0.0f});
    monkey->Relocate();
    const float x0 = monkey->transform().position().x;
    // The second relocation meets the same bad end, which is what tests that it is logged once and
    // not each time.
    monkey->Relocate();
    world->Tick(30);
    EXPECT_EQ(monkey->transform().position().x, x0);
    EXPECT_EQ(monkey->state(), EnemyThiefMonkey::State::Wait);
    int reports = 0;
    // Each comparison adds 1 or 0, so the sum is the number of log lines that mention _moveEnd.
    for (const auto& l : logs.lines()) reports += l.find("_moveEnd") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// The stomp effect shows at the stomped enemy's stompEffectPos, read through IEnemy: from the run
// state on a stomp, and from the headbutt state when a stomp reaches it.
TEST_F(FieldKindsTest, StompEffectShowsAtTheEnemysStompPoint) {
    // Collects the particle objects that are active in the scene and whose names begin with
    // FX_Stomp; rfind with position 0 only tests the start. Bursts back in the pool are inactive
    // and so left out.
    auto activeStomps = [&] {
        std::vector<engine::GameObject*> out;
        for (engine::ParticleSystem* ps : world->FindObjectsOfType<engine::ParticleSystem>()) {
            engine::GameObject& o = ps->gameObject();
            if (o.activeInHierarchy() && o.name().rfind("FX_Stomp", 0) == 0) out.push_back(&o);
        }
        return out;
    };
    // Exactly one burst shows at the mark among those active now.
    auto expectAt = [&](const engine::Vector3& mark) {
        int at = 0;
        for (engine::GameObject* o : activeStomps()) {
            const engine::Vector3 q = o->transform().position();
            at += std::fabs(q.x - mark.x) < 1e-3f && std::fabs(q.y - mark.y) < 1e-3f;
        }
        EXPECT_EQ(at, 1);
    };
    Player* p = Start(PlayerType::Goumou);
    ASSERT_NE(p, nullptr);
    PutPom(20.0f);
    EnemyBase* crab = Place<EnemyBase>("Game/Prefab/Enemy/EnemyCat", {30.0f, 0.0f});
    ASSERT_NE(crab, nullptr);
    // The point is read before the stomp, as the beaten enemy may no longer be standing there when
    // the burst is checked.
    const engine::Vector3 mark = crab->stompEffectPos();
    // If the point lay on the enemy's root, an effect placed at the root by mistake would pass
    // too.
    ASSERT_GT(std::fabs(mark.y - crab->transform().position().y), 0.05f) << "the point is its own, not the root";
    ASSERT_TRUE(activeStomps().empty());

    // A plain stomp from the run: Pom drops onto the crab.
    p->SetPosition({30.0f - 3.6f, 6.0f});
    bool stomped = false;
    for (int i = 0; i < 240 && !stomped; ++i) {
        world->Tick();
        stomped = Count("SE_POM_CMN_StompEnemy") > 0;
    }
    ASSERT_TRUE(stomped);
    expectAt(mark);
    // The first burst has to be gone before the second part, which again looks for exactly one at
    // its mark.
    EXPECT_TRUE(RunUntil([&] { return activeStomps().empty(); }, 60)) << "the burst ends and goes back to its pool";

    // In the headbutt's wind-up a stomp shows the effect at the enemy's point too (a drop with the
    // headbutt status beats the enemy as a headbutt, which is no stomp).
    EnemyBase* second = Place<EnemyBase>("Game/Prefab/Enemy/EnemyCat", {p->position().x + 10.0f, 0.0f});
    ASSERT_NE(second, nullptr);
    // Pom is lifted to 3 and made to jump first, so that the change to the headbutt state happens
    // in the air.
    p->SetPosition({p->position().x, 3.0f});
    world->Tick();
    ASSERT_TRUE(p->TryJump());
    world->RunFrames(2);
    ASSERT_TRUE(p->ChangeState(Player::OwnerState::Zutsuki));
    world->Tick();
    p->OnStompEnemyPostDamage(second);  // what the enemy's contact test does on a stomp
    expectAt(second->stompEffectPos());
}

}  // namespace
