// Test-only stand-ins for the enemies' neighbours: the player as the contact
// test sees it (also a player collision) and a coin splasher that counts.
#pragma once

#include <vector>

#include "common/i_enemy_coin_splasher.h"
#include "enemies/damage/i_battle_player.h"
#include "engine/core/object.h"
#include "common/i_player_collision.h"
#include "player/pom_default_param_obj.h"

namespace engine {
class Collider2D;
}

namespace enemy_test {

// A player with no logic of its own: each answer is a public field the test sets, and the
// callbacks append to vectors in call order. The fields are independent, so setting dead leaves
// status and the velocities as they were.
class TestBattlePlayer final : public engine::Component, public IBattlePlayer, public IPlayerCollision {
public:
    // ---- IBattlePlayer
    PlayerStatus playerStatus() const override { return status; }
    PlayerAttackStatus::SpecialAttack specialAttackStatus() const override { return special; }
    // Null never matches, even while body itself is still null, so no collider counts as the body
    // until the test sets one.
    bool CompareBodyCollision(const engine::Collider2D* c) const override { return c != nullptr && c == body; }
    engine::Vector2 moveVelocity() const override { return velocity; }
    engine::Vector2 deltaMoveVelocity() const override { return step; }
    // Follows the object's transform, while velocity and step are plain fields: Fall and Run
    // change what is reported but do not move the player.
    engine::Vector3 footPos() const override { return transform().position(); }
    float latestJumpTopY() const override { return jumpTopY; }
    bool isDead() const override { return dead; }
    const PlayerDamageParam& damageParam() const override { return param; }
    const PomDefaultParamObj* defaultParam() const override { return tuning; }
    void OnBattle(DamageType t) override { battles.push_back(t); }
    void OnStompEnemyPostDamage(IEnemy* e) override { stomped.push_back(e); }
    void SetScaleEnemyStomp(float s) override { scaleEnemyStomp = s; }

    // ---- IPlayerCollision
    PlayerCollisionType collisionType() const override { return PlayerCollisionType::Player; }
    bool isAttackRange() const override { return false; }
    PomAttackType rideAtkType() const override { return PomAttackType::Accel; }

    // Falling onto something below: a step of (0, -0.1) per frame.
    void Fall() {
        // Keep the pair consistent when changing it: -5 over a frame of 0.02 gives the step of
        // -0.1.
        velocity = {0.0f, -5.0f};
        step = {0.0f, -0.1f};
    }
    void Run() {
        velocity = {5.0f, 0.0f};
        step = {0.1f, 0.0f};
    }

    PlayerStatus status = PlayerStatus::Normal;
    PlayerAttackStatus::SpecialAttack special = PlayerAttackStatus::SpecialAttack::Default;
    const engine::Collider2D* body = nullptr;
    engine::Vector2 velocity;
    engine::Vector2 step;
    float jumpTopY = 0.0f;
    bool dead = false;
    PlayerDamageParam param{3, 1, 0, PlayerType::Normal, ChangeButtonLevel::Normal};
    // Not owned, and null until the test sets it; defaultParam() hands it out unchecked.
    const PomDefaultParamObj* tuning = nullptr;
    std::vector<DamageType> battles;
    std::vector<IEnemy*> stomped;
    float scaleEnemyStomp = 0.0f;
};

class TestCoinSplasher final : public engine::Component, public IEnemyCoinSplasher {
public:
    void SetAmount(int a) override { _amount = a; }
    int amount() const override { return _amount; }
    // One entry per call, so the size is the number of calls and each value is the flag passed.
    // The amount is not reduced.
    void GetCoin(bool futtobashi) override { splashes.push_back(futtobashi); }
    std::vector<bool> splashes;

private:
    int _amount = 0;
};

}  // namespace enemy_test
