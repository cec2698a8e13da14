/*
 * Forwards each IBattlePlayer call to the Player behind an engine Ref. The Ref is read and checked
 * anew on every call, so a player destroyed between calls is noticed; queries then return fixed
 * answers and notifications do nothing.
 */
#include "enemies/damage/player_battle_adapter.h"

#include "player/player.h"

PlayerBattleAdapter::PlayerBattleAdapter(Player* player) : _player(player) {}

PlayerStatus PlayerBattleAdapter::playerStatus() const {
    Player* p = player();
    // Both the player and its attackStatus must exist; if either is missing the status is Invalid.
    return p != nullptr && p->attackStatus() != nullptr ? p->attackStatus()->playerStatus() : PlayerStatus::Invalid;
}

PlayerAttackStatus::SpecialAttack PlayerBattleAdapter::specialAttackStatus() const {
    Player* p = player();
    return p != nullptr && p->attackStatus() != nullptr ? p->attackStatus()->specialAttackStatus()
                                                       : PlayerAttackStatus::SpecialAttack::Default;
}

bool PlayerBattleAdapter::CompareBodyCollision(const engine::Collider2D* collider) const {
    Player* p = player();
    // False without a player, which rules out a stomp, push-up or head butt in the contact test.
    return p != nullptr && p->CompareBodyCollision(collider);
}

engine::Vector2 PlayerBattleAdapter::moveVelocity() const {
    Player* p = player();
    // Zero counts as neither falling nor rising, so it satisfies no motion check.
    return p != nullptr ? p->moveVelocity() : engine::Vector2{};
}

engine::Vector2 PlayerBattleAdapter::deltaMoveVelocity() const {
    Player* p = player();
    return p != nullptr ? p->deltaMoveVelocity() : engine::Vector2{};
}

engine::Vector3 PlayerBattleAdapter::footPos() const {
    Player* p = player();
    return p != nullptr ? p->footPos() : engine::Vector3{};
}

float PlayerBattleAdapter::latestJumpTopY() const {
    Player* p = player();
    return p != nullptr ? p->latestJumpTopY() : 0.0f;
}

bool PlayerBattleAdapter::isDead() const {
    Player* p = player();
    // A missing player counts as dead, unlike the other queries, which fall back to empty values.
    return p == nullptr || p->isDead();
}

const PlayerDamageParam& PlayerBattleAdapter::damageParam() const {
    // Static because the method returns a reference, which must outlive the call.
    static const PlayerDamageParam none;
    Player* p = player();
    return p != nullptr ? p->damageParam() : none;
}

const PomDefaultParamObj* PlayerBattleAdapter::defaultParam() const {
    Player* p = player();
    return p != nullptr ? p->defaultParam() : nullptr;
}

void PlayerBattleAdapter::OnBattle(DamageType damageType) {
    if (Player* p = player()) p->OnBattle(damageType);
}

void PlayerBattleAdapter::OnStompEnemyPostDamage(IEnemy* enemy) {
    if (Player* p = player()) p->OnStompEnemyPostDamage(enemy);
}

void PlayerBattleAdapter::SetScaleEnemyStomp(float scale) {
    if (Player* p = player()) p->set_scaleEnemyStomp(scale);
}
