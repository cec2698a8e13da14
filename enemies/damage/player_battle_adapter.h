// IBattlePlayer over the stage's Player component.
#pragma once

#include "enemies/damage/i_battle_player.h"
#include "engine/core/object.h"

class Player;

// Keeps no copy of the player's state, so each answer reflects the player at the moment of the
// call.
class PlayerBattleAdapter final : public IBattlePlayer {
public:
    explicit PlayerBattleAdapter(Player* player);

    // Null once the player is destroyed; every call then answers a neutral value.
    Player* player() const { return _player.Get(); }

    PlayerStatus playerStatus() const override;
    PlayerAttackStatus::SpecialAttack specialAttackStatus() const override;
    bool CompareBodyCollision(const engine::Collider2D* collider) const override;
    engine::Vector2 moveVelocity() const override;
    engine::Vector2 deltaMoveVelocity() const override;
    engine::Vector3 footPos() const override;
    float latestJumpTopY() const override;
    bool isDead() const override;
    // Read the result at once rather than keeping the reference, as it may belong to a player that
    // is later destroyed.
    const PlayerDamageParam& damageParam() const override;
    const PomDefaultParamObj* defaultParam() const override;
    void OnBattle(DamageType damageType) override;
    void OnStompEnemyPostDamage(IEnemy* enemy) override;
    void SetScaleEnemyStomp(float scale) override;

private:
    // Goes null when the player is destroyed, where a raw pointer would dangle.
    engine::Ref<Player> _player;
};
