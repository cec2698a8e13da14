/*
 * Drives three kinds of down through the real player and checks sound, life and a single game over
 * for each. One test loops over the cases: it clears what the last case left, builds a floor and a
 * player, triggers the down and waits for the hub's game over. The states live in the fixture's
 * optionals while the machine works with their addresses, so the machine must exit before they are
 * reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "player/state/down_enemy_attack_state.h"
#include "player/state/down_ike_state.h"
#include "player/state/down_naraku_state.h"
#include "tests/player_downs/downs_test_world.h"

namespace {

using downs_test::DownsWorld;
using Down = GameEventDispatcher::DownType;

// The ways into a down through the real player: an enemy hit that empties life,
// a pond, and a fall below the stage. Each gives its down presentation and one
// game over. Until the down slots are wired the test's machine takes the down
// from the hub as the player would.
class DownEntryTest : public DownsWorld {
protected:
    // Turns the hub's down event into a machine entry of the matching state. The state is built in
    // an optional member because it has to outlive this callback.
    void StandInForTheDownSlots(Player* p) {
        subs.Add(hub.onDownPlayer().Subscribe([this, p](Down type) {
            const Player::OwnerState slot = type == Down::EnemyAttack ? Player::OwnerState::DownEnemy
                                            : type == Down::Ike      ? Player::OwnerState::DownIke
                                                                     : Player::OwnerState::DownNaraku;
            // A player that has the slot enters the down itself; entering it here as well would
            // run two downs side by side.
            if (p->hasState(slot)) return;
            if (type == Down::EnemyAttack) machine.Entry(&enemy.emplace(*p));
            if (type == Down::Ike) machine.Entry(&ike.emplace(*p));
            if (type == Down::Naraku) machine.Entry(&naraku.emplace(*p, &effects));
        }));
    }

    std::optional<DownEnemyAttackState> enemy;
    std::optional<DownIkeState> ike;
    std::optional<DownNarakuState> naraku;
};

TEST_F(DownEntryTest, HitPondAndFallGiveTheirDownsAndOneGameOver) {
    struct Case {
        Down down;
        const char* sound;  // the down's own cry or sound
    };
    const Case cases[] = {
        {Down::EnemyAttack, "SE_POM_LifeZero"}, {Down::Ike, "VO_GMK_Pond_BUKUBUKU"}, {Down::Naraku, "VO_GMK_Hell_FUGYA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.down));
        machine.Exit();
        enemy.reset();
        ike.reset();
        naraku.reset();
        // Drops the last case's handlers, which hold that case's player and would answer this
        // case's events too.
        subs.Clear();
        gameOverAt.clear();
        subs.Add(hub.onGameOver().Subscribe([this](engine::rx::Unit) { gameOverAt.push_back(time); }));
        // The cases stand at x = 0, 100 and 200, so the 40 wide floors do not meet. The abyss case
        // gets a floor only 6 wide, and the run carries Pom off its edge without any event from
        // the test.
        const float x = 100.0f * static_cast<float>(&c - cases);
        Box({x, -0.5f}, {c.down == Down::Naraku ? 6.0f : 40.0f, 1.0f});
        Player* p = MakePlayer(PlayerType::Normal, {x, 0.001f});
        StandInForTheDownSlots(p);
        p->playerMove()->MoveStart();
        Frames(5);
        const int sounds = w.PlayCount(c.sound);
        const float y0 = p->position().y;
        if (c.down == Down::EnemyAttack) hub.OnNextDamage(p->life(), DamageEvent::Type::NormalEnemy, nullptr);
        // The pond sends a damage of 0, yet the life must read 0 afterwards: the damage type
        // decides, not the amount.
        if (c.down == Down::Ike) hub.OnNextDamage(0, DamageEvent::Type::Ike, nullptr);
        float peak = y0;
        ASSERT_TRUE(Until([&] {
            peak = std::max(peak, p->position().y);
            return !gameOverAt.empty();
        }, 1200));
        EXPECT_TRUE(p->isDead());
        EXPECT_EQ(p->life(), 0);
        EXPECT_EQ(w.PlayCount(c.sound), sounds + 1);
        if (c.down == Down::EnemyAttack) {
            EXPECT_GT(peak, y0 + 0.5f) << "knocked into the air";
            EXPECT_NEAR(p->position().y, 0.0f, 0.02f) << "and down on the floor";
        }
        if (c.down == Down::Naraku) {
            EXPECT_LT(p->position().y, param->narakuY());
        }
        // Extra frames give a wrongly repeated game over time to show up.
        Frames(10);
        EXPECT_EQ(gameOverAt.size(), 1u);
    }
    machine.Exit();
}

}  // namespace
