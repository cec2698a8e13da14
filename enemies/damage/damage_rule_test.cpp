/*
 * Checks the damage rule from contact to final number: which side a contact hurts, how a contact
 * is classed as an approach, the arithmetic after the draws, the rate lookups and the random draws
 * per hit. The tester and arithmetic tests work on plain values, while the contact tests build a
 * small world. DamageRateTest loads the real asset and compares against its fields, so no rate is
 * written into the tests.
 */
#include <gtest/gtest.h>

#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/damage_tester.h"
#include "enemies/damage/enemy_collision_tester.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "tests/enemies/enemy_test_doubles.h"
#include "tests/support/game_assets.h"

namespace {

using Approach = DamageTester::PlayerApproach;
using Attr = DamageTester::EnemyAttribute;
using DT = ::DamageType;
using PS = PlayerStatus;

TEST(DamageTesterTest, TableOverStatusApproachAndAttribute) {
    struct Case {
        PS status;
        Approach approach;
        Attr attr;
        DT expected;
    };
    // The rows pair wins with near misses: Macho's tackle beats TogeUp but not Fire, and Accel's
    // stomp beats Normal but not TogeUp. The last two take the default branch, one with Invalid
    // and one with a number that has no case.
    const Case cases[] = {
        {PS::Normal, Approach::Stomp, Attr::Normal, DT::EnemyDamage_Stomp},
        {PS::Normal, Approach::Stomp, Attr::TogeUp, DT::PCDamage},
        {PS::Normal, Approach::Stomp, Attr::TogeWhole, DT::PCDamage},
        {PS::Normal, Approach::Stomp, Attr::Fire, DT::PCDamage},
        {PS::Normal, Approach::Stomp, Attr::Water, DT::PCDamage},
        {PS::Normal, Approach::Side, Attr::Normal, DT::PCDamage},
        {PS::Macho, Approach::Stomp, Attr::Normal, DT::EnemyDamage_Stomp},
        {PS::Macho, Approach::Stomp, Attr::TogeUp, DT::PCDamage},
        {PS::Macho, Approach::PushUp, Attr::TogeUp, DT::EnemyDamage_PushUp},
        {PS::Macho, Approach::PushUp, Attr::TogeWhole, DT::PCDamage},
        {PS::Macho, Approach::Tackle, Attr::Normal, DT::EnemyDamage_Tackle},
        {PS::Macho, Approach::Tackle, Attr::TogeUp, DT::EnemyDamage_Tackle},
        {PS::Macho, Approach::Tackle, Attr::Fire, DT::PCDamage},
        {PS::Goumou, Approach::HeadButt, Attr::TogeWhole, DT::EnemyDamage_Headbutt},
        {PS::Goumou, Approach::HeadButt, Attr::Water, DT::PCDamage},
        {PS::Goumou, Approach::Stomp, Attr::Normal, DT::EnemyDamage_Stomp},
        {PS::Goumou, Approach::Side, Attr::Normal, DT::PCDamage},
        {PS::BiliBili, Approach::Stomp, Attr::Normal, DT::EnemyDamage_Stomp},
        {PS::BiliBili, Approach::Discharge, Attr::TogeWhole, DT::EnemyDamage_Discharge},
        {PS::BiliBili, Approach::Side, Attr::TogeWhole, DT::PCDamage},
        {PS::RideFit, Approach::RideFitAttack, Attr::Fire, DT::EnemyDamage_RideFit},
        {PS::RideFit, Approach::Stomp, Attr::Normal, DT::PCDamage},
        {PS::Accel, Approach::Side, Attr::TogeUp, DT::EnemyDamage_Accel},
        {PS::Accel, Approach::Stomp, Attr::Normal, DT::EnemyDamage_Accel},
        {PS::Accel, Approach::Stomp, Attr::TogeUp, DT::PCDamage},
        {PS::ChanceAttack, Approach::Side, Attr::TogeWhole, DT::EnemyDamage_ChanceAttack},
        {PS::Invalid, Approach::Stomp, Attr::Normal, DT::PCDamage},
        {static_cast<PS>(42), Approach::Stomp, Attr::Normal, DT::PCDamage},
    };
    for (const Case& c : cases) {
        DamageTester::Target t;
        t.playerStatus = c.status;
        t.playerApproach = c.approach;
        t.enemyAttribute = c.attr;
        DamageTester::Result r;
        // Starts at a value no row expects, so a Test that wrote nothing would fail.
        r.damageType = DT::Invalid;
        DamageTester::Test(r, t);
        EXPECT_EQ(r.damageType, c.expected) << static_cast<int>(c.status) << "/" << static_cast<int>(c.approach)
                                            << "/" << static_cast<int>(c.attr);
    }
}

// A player double with a body collider; the enemy spans y 0 (foot) to 1 (head).
class ContactTest : public ::testing::Test {
protected:
    // The fixture, and with it the world, is made anew for each test. The second collider sits on
    // its own object to stand for a hit that is not the body.
    void SetUp() override {
        engine::GameObject* o = world.CreateGameObject("Player");
        body = o->AddComponent<engine::BoxCollider2D>();
        other = world.CreateGameObject("Discharge")->AddComponent<engine::BoxCollider2D>();
        player = o->AddComponent<enemy_test::TestBattlePlayer>();
        player->body = body;
    }
    Approach ApproachAt(float footY, engine::Vector2 velocity, engine::Vector2 step, const engine::Collider2D* hit,
                        EnemyCollisionTester::Attribute attr = EnemyCollisionTester::Attribute::Normal) {
        player->transform().SetPosition({0.0f, footY, 0.0f});
        player->velocity = velocity;
        player->step = step;
        // The last three arguments are the enemy's foot at 0, its head at 1 and the stomp line at
        // 0.8.
        return EnemyCollisionTester::CreateDamageTesterTarget(*player, hit, attr, 0.0f, 1.0f, 0.8f).playerApproach;
    }
    engine::World world;
    engine::BoxCollider2D* body = nullptr;
    engine::BoxCollider2D* other = nullptr;
    enemy_test::TestBattlePlayer* player = nullptr;
};

// The foot is judged at both ends of the step: footY + step must be at or below the head, and
// footY − step above the line. The third row has 0.5 and 0.7, so it passes the first check and
// misses the second.
TEST_F(ContactTest, StompGeometry) {
    const engine::Vector2 fall{0.0f, -5.0f};
    const engine::Vector2 rise{0.0f, 5.0f};
    struct Case {
        float footY;
        engine::Vector2 velocity, step;
        bool bodyCollider;
        Approach expected;
    };
    // The row with zero velocity but a downward step shows that the velocity, not the step,
    // decides whether the player is falling.
    const Case cases[] = {
        {0.95f, fall, {0.0f, -0.1f}, true, Approach::Stomp},   // 0.85 ≤ head, 1.05 > line 0.8
        {0.85f, fall, {0.0f, -0.05f}, true, Approach::Stomp},  // previous foot 0.9 is above the line
        {0.6f, fall, {0.0f, -0.1f}, true, Approach::Side},     // previous foot 0.7 is below the line
        {1.15f, fall, {0.0f, -0.1f}, true, Approach::Side},    // still above the head after the step
        {0.95f, rise, {0.0f, 0.1f}, true, Approach::Side},     // rising never stomps
        {0.95f, {0.0f, 0.0f}, {0.0f, -0.1f}, true, Approach::Side},
        {0.95f, fall, {0.0f, -0.1f}, false, Approach::Side},   // not the body collider
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApproachAt(c.footY, c.velocity, c.step, c.bodyCollider ? body : other), c.expected) << c.footY;
    }
}

TEST_F(ContactTest, ApproachByStatus) {
    player->status = PS::Macho;
    // Foot below the enemy's and rising: the contact comes from underneath.
    EXPECT_EQ(ApproachAt(-0.5f, {0.0f, 5.0f}, {0.0f, 0.1f}, body), Approach::PushUp);
    player->special = PlayerAttackStatus::SpecialAttack::Tackle;
    // Same motion as above, so only the special attack turns the push-up into a tackle.
    EXPECT_EQ(ApproachAt(-0.5f, {0.0f, 5.0f}, {0.0f, 0.1f}, body), Approach::Tackle);

    player->status = PS::Goumou;
    player->special = PlayerAttackStatus::SpecialAttack::HeadButt;
    EXPECT_EQ(ApproachAt(0.95f, {0.0f, -5.0f}, {0.0f, -0.1f}, body), Approach::HeadButt);
    // The special attack alone is not enough: with the foot at 0.5, and 0.6 before the step, the
    // contact is expected to be Side.
    EXPECT_EQ(ApproachAt(0.5f, {0.0f, -5.0f}, {0.0f, -0.1f}, body), Approach::Side);

    player->status = PS::ChanceAttack;
    // Far below the enemy and without motion: the status alone settles it.
    EXPECT_EQ(ApproachAt(-3.0f, {}, {}, body), Approach::ChanceAttack);

    // Out-of-range attributes count as Normal.
    player->status = PS::Normal;
    auto t = EnemyCollisionTester::CreateDamageTesterTarget(*player, body, static_cast<EnemyCollisionTester::Attribute>(9),
                                                            0.0f, 1.0f, 0.8f);
    EXPECT_EQ(t.enemyAttribute, Attr::Normal);
}

// Feeds n and the sign in by hand, so no generator, world or asset takes part.
TEST(DamageCalculatorTest, CoreResults) {
    struct Case {
        float crit, rate;
        int power, defence, n;
        bool plus;
        int expected;
    };
    // Two rows guard the rounding: the 9.5 row fails under truncation, and the 30 row fails if the
    // spread is computed in double, where 31.5 would give 32. The last row has n = 0, so only the
    // base formula is tested.
    const Case cases[] = {
        {1.0f, 1.0f, 0, 100, 5, true, 1},        // base −50 clamps to 1; 1.05 → 1
        {1.0f, 1.0f, 2000, 0, 5, true, 999},     // 999 × 1.05 = 1048.95 → 999
        {1.0f, 1.0f, 10, 0, 5, false, 10},       // exactly 9.5 → 10
        {1.0f, 1.0f, 11, 0, 5, false, 10},       // 10.45 → 10
        {1.0f, 1.0f, 30, 0, 5, true, 31},        // 31.499998 in single precision
        {1.5f, 2.0f, 10, 4, 0, true, 24},        // 1.5 × 2 × (10 − 2)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageCalculator::ApplySpread(DamageCalculator::ClampBase(c.crit, c.rate, c.power, c.defence), c.n,
                                                c.plus),
                  c.expected)
            << c.power << "/" << c.defence;
    }
}

class DamageRateTest : public ::testing::Test {
protected:
    // Goes through the real start-up hook. A failed ASSERT here stops the test body from running,
    // so the tests may dereference param() unchecked.
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        DamageAttackRateDatabase::OnGameStart();
        ASSERT_NE(DamageAttackRateDatabase::param(), nullptr);
    }
};

TEST_F(DamageRateTest, TablesAndStompCurve) {
    const DamageAttackRateParam& p = *DamageAttackRateDatabase::param();
    // These kinds sit at other places in the table than in the field list, so a wrong order in
    // PostLoad can show up here.
    EXPECT_EQ(DamageAttackRateDatabase::GetPomAtkRate(PomAttackType::PushuUp), p._pomPushUp);
    EXPECT_EQ(DamageAttackRateDatabase::GetPomAtkRate(PomAttackType::Ride_Cannon_Boy), p._rideCannonBoy);
    EXPECT_EQ(DamageAttackRateDatabase::GetEnemyAtkRate(DamageAttackRateParam::EnemyAttackType::MammothBigUnchi),
              p._enemyMammothBigUnchi);
    EXPECT_EQ(DamageAttackRateDatabase::GetChanceTimeAtkRate(PlayerType::Bousui, ChangeButtonLevel::Legend),
              p._chanceAttackChapu.legend());
    EXPECT_EQ(DamageAttackRateDatabase::GetChanceTimeAtkRate(PlayerType::Goumou, ChangeButtonLevel::God),
              p._chanceAttackKachi.god());
    EXPECT_EQ(DamageAttackRateDatabase::GetChanceTimeAtkRate(PlayerType::Normal, static_cast<ChangeButtonLevel>(3)),
              1.0f);
    const auto& keys = p._pomStompAtkRate.keys();
    // Fall height 100 must give the last key's value and −1 the first key's: the curve is held at
    // its ends, not extended.
    EXPECT_EQ(DamageAttackRateDatabase::GetPomStompAtkRate(100.0f, 0.0f), keys.back().value);
    EXPECT_EQ(DamageAttackRateDatabase::GetPomStompAtkRate(0.0f, 1.0f), keys.front().value);
}

// The draws per hit, in order: critical (unless the weak point decides), spread, sign.
TEST_F(DamageRateTest, RandomDrawsPerHitAreFixedAndSeeded) {
    // The seed fixes the draws; the calculator must pick up this world as the current one for the
    // comparisons to hold.
    engine::World world(1234);
    const PlayerDamageParam player{5, 1, 0, PlayerType::Normal, ChangeButtonLevel::Normal};
    MstEnemyData::Param enemy;  // defence 0, weak point Invalid
    // A copy taken before the hit: it replays the same numbers without touching the world's
    // generator.
    engine::Random ref = world.random();
    const int damage = DamageCalculator::CalcDamageEnemyReceive(player, nullptr, DT::EnemyDamage_Tackle, enemy, 0, 0);
    // The result is dropped; the call only moves ref past the critical draw.
    ref.Range(0, 100);
    const int n = ref.Range(0, 6);
    const bool plus = ref.Range(0, 2) == 1;
    const float rate = DamageAttackRateDatabase::GetPomAtkRate(PomAttackType::Tackle);
    EXPECT_EQ(damage, DamageCalculator::ApplySpread(DamageCalculator::ClampBase(1.0f, rate, 5, 0), n, plus));
    // Both generators must be at the same point afterwards, so an extra or missing draw in the hit
    // shows up here.
    EXPECT_EQ(world.random().NextUInt(), ref.NextUInt());

    // A hit on the weak point crits without a draw: two draws.
    MstEnemyData::Param weak;
    // The hit below skips the critical draw only if 1 reads as EnemyDamage_Stomp, the kind it
    // uses.
    nlohmann::json j = {{"_weakPoint", 1}};
    engine::SerializationContext ctx;
    std::string error;
    ASSERT_TRUE(engine::ReadValue(ctx, j, weak, error)) << error;
    ref = world.random();
    DamageCalculator::CalcDamageEnemyReceive(player, nullptr, DT::EnemyDamage_Stomp, weak, 2.0f, 0.0f);
    ref.Range(0, 6);
    ref.Range(0, 2);
    EXPECT_EQ(world.random().NextUInt(), ref.NextUInt());

    // An enemy hurting the player draws two.
    ref = world.random();
    // This overload takes the player's parameters directly, so no enemy stage is needed.
    DamageCalculator::CalcDamagePlayerReceive(player, DamageAttackRateParam::EnemyAttackType::NormalHit, enemy);
    ref.Range(0, 6);
    ref.Range(0, 2);
    EXPECT_EQ(world.random().NextUInt(), ref.NextUInt());
}
}  // namespace
