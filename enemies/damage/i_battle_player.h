// What the contact test and the damage rule read and call of the player. The
// stage's Player is reached through PlayerBattleAdapter; tests supply their own.
#pragma once

#include "common/damage_type.h"
#include "engine/math/vector.h"
#include "player/life/player_damage_param.h"
#include "player/status/player_attack_status.h"
#include "player/status/player_status.h"

namespace engine {
class Collider2D;
}
class IEnemy;
class PomDefaultParamObj;

class IBattlePlayer {
public:
    virtual ~IBattlePlayer() = default;

    virtual PlayerStatus playerStatus() const = 0;
    virtual PlayerAttackStatus::SpecialAttack specialAttackStatus() const = 0;
    // The collider is the player's body collider.
    virtual bool CompareBodyCollision(const engine::Collider2D* collider) const = 0;
    // Units per second.
    virtual engine::Vector2 moveVelocity() const = 0;
    // The position change over the player's last frame.
    virtual engine::Vector2 deltaMoveVelocity() const = 0;
    virtual engine::Vector3 footPos() const = 0;
    virtual float latestJumpTopY() const = 0;
    virtual bool isDead() const = 0;
    virtual const PlayerDamageParam& damageParam() const = 0;
    // Null when the tuning asset is not loaded.
    virtual const PomDefaultParamObj* defaultParam() const = 0;

    virtual void OnBattle(DamageType damageType) = 0;
    virtual void OnStompEnemyPostDamage(IEnemy* enemy) = 0;
    virtual void SetScaleEnemyStomp(float scale) = 0;
};
