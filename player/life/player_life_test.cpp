/*
 * Sends damage, down, coin and happy events through the hub to a player and checks life, totals,
 * blink, downs and what the view was asked to show. A table covers single hits on a fresh player,
 * one per row, and the tests after it cover sequences in which earlier events change what later
 * ones do. Hub, view and world come from the shared fixture, and a test makes its player before it
 * sends anything. Events take effect within the call, so the world ticks only where the blink has
 * to run out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "player/life/player_blink.h"
#include "tests/player/player_test_support.h"

namespace {

using player_test::PlayerWorldTest;
using Down = GameEventDispatcher::DownType;
using Kind = DamageEvent::Type;

struct DamageCase {
    const char* name;
    PlayerType form;
    Kind type;
    int damage;
    int life;  // after the hit
    bool receiveDamage;
    int barriers;
    // Empty means that no down is sent and the player stays alive.
    std::optional<Down> down;
    bool damageText;
    bool damageEffect;
};

class DamageRuleTest : public PlayerWorldTest, public ::testing::WithParamInterface<DamageCase> {};

// Normal life 100; Goumou life 150 with a barrier of 150 x 0.2 = 30; Bousui life 100.
const DamageCase kDamageCases[] = {
    {"EnemyHit", PlayerType::Normal, Kind::NormalEnemy, 30, 70, true, 0, std::nullopt, true, true},
    {"GoumouBarrierAbsorbsWeakHit", PlayerType::Goumou, Kind::NormalEnemy, 29, 150, false, 1, std::nullopt, false,
     false},
    {"GoumouBarrierLetsEqualHitThrough", PlayerType::Goumou, Kind::NormalEnemy, 30, 120, true, 0, std::nullopt, true,
     true},
    {"GoumouBarrierOnlyForEnemies", PlayerType::Goumou, Kind::Fire, 10, 140, true, 0, std::nullopt, true, false},
    {"BousuiIgnoresPuddle", PlayerType::Bousui, Kind::Mizutamari, 5, 100, false, 0, std::nullopt, false, false},
    {"BousuiIgnoresPond", PlayerType::Bousui, Kind::Ike, 0, 100, false, 0, std::nullopt, false, false},
    {"BousuiTakesEnemyHits", PlayerType::Bousui, Kind::NormalEnemy, 10, 90, true, 0, std::nullopt, true, true},
    {"PondEmptiesLife", PlayerType::Normal, Kind::Ike, 0, 0, true, 0, Down::Ike, false, false},
    {"LethalPuddleIsAnEnemyDown", PlayerType::Normal, Kind::Mizutamari, 500, 0, true, 0, Down::EnemyAttack, true,
     false},
    {"LethalFireIsAFireDown", PlayerType::Normal, Kind::Fire, 500, 0, true, 0, Down::Fire, true, false},
    {"LethalEnemyHit", PlayerType::Normal, Kind::NormalEnemy, 500, 0, true, 0, Down::EnemyAttack, true, true},
};

TEST_P(DamageRuleTest, HubDamageLowersLifeByTheRules) {
    const DamageCase& c = GetParam();
    Player* p = MakePlayer(c.form);
    const int life0 = p->life();
    int barriers = 0;
    std::vector<Down> downs;
    std::vector<int> lifeSeen;
    auto s1 = hub.onBarrier().Subscribe([&](engine::rx::Unit) { ++barriers; });
    auto s2 = hub.onDownPlayer().Subscribe([&](Down d) { downs.push_back(d); });
    // Subscribing delivers the current life at once, so lifeSeen already holds one value before
    // the hit.
    auto s3 = p->onLifeChanged().Subscribe([&](int v) { lifeSeen.push_back(v); });

    hub.OnNextDamage(c.damage, c.type, nullptr);

    EXPECT_EQ(p->life(), c.life);
    EXPECT_EQ(p->receiveDamage(), c.receiveDamage);
    EXPECT_EQ(barriers, c.barriers);
    EXPECT_EQ(downs.size(), c.down ? 1u : 0u);
    // EXPECT_EQ does not stop the test, so the size is checked again before the first element is
    // read.
    if (c.down && !downs.empty()) {
        EXPECT_EQ(downs[0], *c.down);
    }
    EXPECT_EQ(p->isDead(), c.down.has_value());
    EXPECT_EQ(view.damageTexts.size(), c.damageText ? 1u : 0u);
    if (c.damageText && !view.damageTexts.empty()) {
        EXPECT_EQ(view.damageTexts[0], c.damage);
    }
    EXPECT_EQ(view.damageEffects, c.damageEffect ? 1 : 0);
    // A hit that leaves life blinks and plays the hit animation.
    const bool hurtAlive = c.life > 0 && c.life < life0;
    // An absorbed hit leaves life at life0 and a lethal one leaves 0, so neither blinks. A weak
    // hit on Goumou gives 150 < 150, which is false.
    EXPECT_EQ(p->blink()->isBusy(), hurtAlive);
    EXPECT_EQ(view.damageAnims, hurtAlive ? 1 : 0);
    // Subscribers see the current value, then only changes.
    EXPECT_EQ(lifeSeen.size(), c.life != life0 ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageRuleTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWorldTest, HitsDuringTheBlinkAreIgnoredButAPondIsNot) {
    Player* p = MakePlayer();
    // This hit takes life from 100 to 90 and starts the blink, which swallows the next two.
    hub.OnNextDamage(10, Kind::NormalEnemy, nullptr);
    hub.OnNextDamage(10, Kind::NormalEnemy, nullptr);
    hub.OnNextDamage(10, Kind::Fire, nullptr);
    EXPECT_EQ(p->life(), 90);

    // blinkNum 16 at 0.1 s: hidden, shown, ... and shown for good after 1.6 s.
    int frames = 0;
    // The cap ends the loop if the blink does not.
    while (p->blink()->isBusy() && frames < 300) {
        world.Tick();
        ++frames;
    }
    // The bounds fit a step of 1/60 s: an interval of 0.1 s takes 6 frames, or 7 when rounding
    // leaves a small rest, so 16 intervals take 96 to 112.
    EXPECT_GE(frames, 96);
    EXPECT_LE(frames, 16 * 7);
    ASSERT_FALSE(view.blinkVisible.empty());
    EXPECT_FALSE(view.blinkVisible.front());
    EXPECT_TRUE(view.blinkVisible.back());
    int runs = 1;
    // Counts stretches of equal visibility. Starting hidden, the first 15 interval ends flip the
    // model and the 16th leaves it shown, which makes 1 + 15 = 16 stretches.
    for (std::size_t i = 1; i < view.blinkVisible.size(); ++i) runs += view.blinkVisible[i] != view.blinkVisible[i - 1];
    EXPECT_EQ(runs, 16);
    EXPECT_TRUE(p->blink()->isVisible());

    hub.OnNextDamage(10, Kind::NormalEnemy, nullptr);
    EXPECT_EQ(p->life(), 80);
    // The pond below has to arrive while the blink runs, or it would not show that ponds get past
    // it.
    ASSERT_TRUE(p->blink()->isBusy());
    std::vector<Down> downs;
    auto sub = hub.onDownPlayer().Subscribe([&](Down d) { downs.push_back(d); });
    hub.OnNextDamage(0, Kind::Ike, nullptr);
    EXPECT_EQ(p->life(), 0);
    EXPECT_EQ(downs, std::vector<Down>{Down::Ike});
    // Damage at life 0 only marks that damage got through.
    hub.OnNextDamage(5, Kind::Ike, nullptr);
    EXPECT_EQ(p->life(), 0);
}

TEST_F(PlayerWorldTest, SecondInitializeDisposesTheFirstSubscriptions) {
    Player* p = MakePlayer();
    p->Initialize(PlayerType::Normal, FormButton(PlayerType::Normal), runRatio.get(), jumpRatio.get(), nullptr);
    hub.OnNextDamage(10, Kind::NormalEnemy, nullptr);
    hub.OnNextGetCoin(3);
    hub.OnNextGetHappy(2);
    EXPECT_EQ(p->life(), 90);
    // A leftover first subscription would show here as 6 coins and below as 4 happy points. Life
    // would not reveal it, since the blink from the first hit hides a second one.
    EXPECT_EQ(p->coin(), 3);
    EXPECT_EQ(p->happy(), 2);
    EXPECT_EQ(view.damageTexts.size(), 1u);
}

TEST_F(PlayerWorldTest, CoinsNeverGoBelowZeroAndRatesTruncate) {
    Player* p = MakePlayer();
    hub.OnNextGetCoin(5);
    hub.OnNextLostCoin(3);
    EXPECT_EQ(p->coin(), 2);
    hub.OnNextLostCoin(10);
    EXPECT_EQ(p->coin(), 0);
    hub.OnNextGetCoin(7);
    hub.OnNextGetHappy(7);

    struct Rate {
        float rate;
        int actual;  // trunc(7 x rate)
    };
    for (const Rate r : {Rate{1.5f, 10}, Rate{1.0f, 7}, Rate{0.5f, 3}, Rate{1.3f, 9}, Rate{0.1f, 0}}) {
        // The same rate is passed for happy points and for coins, so one expected value serves
        // both.
        const PomButtonParam button(100, 1, 1, 1.0f, 1.0f, r.rate, r.rate, 0.0f);
        // Initialize runs again for each rate and must leave the collected totals of 7 alone: 7 x
        // 1.5 = 10.5 reads as 10, and 7 x 1.3 = 9.1 as 9.
        p->Initialize(PlayerType::Normal, button, runRatio.get(), jumpRatio.get(), nullptr);
        EXPECT_EQ(p->actualHappy(), r.actual) << r.rate;
        EXPECT_EQ(p->actualCoin(), r.actual) << r.rate;
        EXPECT_FLOAT_EQ(p->happyRate(), r.rate);
    }
    EXPECT_EQ(p->happy(), 7);
}

TEST_F(PlayerWorldTest, OnlyTheFirstDownCountsAndAFallEmptiesLife) {
    Player* p = MakePlayer();
    hub.OnNextDownPlayer(Down::TimeUp);
    EXPECT_TRUE(p->isDead());
    EXPECT_EQ(p->life(), 100);
    // Dead, yet no state was entered, because a time-up has no down state.
    EXPECT_FALSE(p->existCurrentState());
    hub.OnNextDownPlayer(Down::Naraku);
    // The fall came after a first down and was ignored; handled, it would have set life to 0, as
    // the direct call below does.
    EXPECT_EQ(p->life(), 100);
    p->ChangeToDownState(Down::Naraku);
    EXPECT_EQ(p->life(), 0);
}

}  // namespace
