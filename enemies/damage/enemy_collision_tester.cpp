/*
 * Classifies a contact by combining the player's status and motion with the enemy's foot and head
 * heights. CreateDamageTesterTarget looks up the touching collider's IPlayerCollision, tests for a
 * stomp, then lets the player's status decide which other approaches count and which wins. An
 * approach that matches nothing stays Side. The Check methods only read the player, so their order
 * matters for priority alone.
 */
#include "enemies/damage/enemy_collision_tester.h"

#include "enemies/damage/i_battle_player.h"
#include "engine/physics/collider_2d.h"
#include "common/i_player_collision.h"

DamageTester::EnemyAttribute EnemyCollisionTester::ToEnemyAttribute(Attribute attribute) {
    const int v = static_cast<int>(attribute);
    if (v < 0 || v > 4) return DamageTester::EnemyAttribute::Normal;
    return static_cast<DamageTester::EnemyAttribute>(v);
}

const IPlayerCollision* EnemyCollisionTester::PlayerCollisionOf(const engine::Collider2D* collider) {
    return collider != nullptr ? collider->gameObject().GetComponent<IPlayerCollision>() : nullptr;
}

bool EnemyCollisionTester::IsPlayerCollision(const engine::Collider2D* collider) {
    return PlayerCollisionOf(collider) != nullptr;
}

bool EnemyCollisionTester::CheckStomp(const IBattlePlayer& player, const engine::Collider2D* other,
                                      float enemyFootPosY, float enemyHeadPosY, float enemyStompRatio) {
    // Only the body collider can stomp; a contact through another player collider never does.
    if (!player.CompareBodyCollision(other)) return false;
    if (!(player.moveVelocity().y < 0.0f)) return false;
    const float footY = player.footPos().y;
    const float stepY = player.deltaMoveVelocity().y;
    const float stompLine = enemyFootPosY + (enemyHeadPosY - enemyFootPosY) * enemyStompRatio;
    // The step is negative while falling, so footY - stepY is the foot one step earlier and footY
    // + stepY one step further on. The earlier foot must lie above the stomp line and the later
    // one no higher than the head. With enemy foot 0, head 1 and ratio 0.8, a foot at 0.7 moving
    // -0.2 passes (0.5 <= 1, 0.9 > 0.8); moving -0.05 fails (0.75).
    return footY + stepY <= enemyHeadPosY && footY - stepY > stompLine;
}

bool EnemyCollisionTester::CheckPushUp(const IBattlePlayer& player, const engine::Collider2D* other,
                                       float enemyFootPosY) {
    // The body must be rising, with its foot still below the enemy's foot; a resting player fails.
    return player.CompareBodyCollision(other) && player.moveVelocity().y > 0.0f &&
           player.footPos().y < enemyFootPosY;
}

// The collider is ignored: while the tackle runs, contact through whichever player collider
// counts.
bool EnemyCollisionTester::CheckTackle(const IBattlePlayer& player, const engine::Collider2D*) {
    return player.specialAttackStatus() == PlayerAttackStatus::SpecialAttack::Tackle;
}

bool EnemyCollisionTester::CheckHeadButt(const IBattlePlayer& player, const engine::Collider2D* other,
                                         float enemyFootPosY, float enemyHeadPosY, float enemyStompRatio) {
    return player.specialAttackStatus() == PlayerAttackStatus::SpecialAttack::HeadButt &&
           CheckStomp(player, other, enemyFootPosY, enemyHeadPosY, enemyStompRatio);
}

DamageTester::Target EnemyCollisionTester::CreateDamageTesterTarget(const IBattlePlayer& player,
                                                                    const engine::Collider2D* hit,
                                                                    Attribute attribute, float foot, float head,
                                                                    float ratio) {
    using Approach = DamageTester::PlayerApproach;
    const IPlayerCollision* collision = PlayerCollisionOf(hit);
    const PlayerCollisionType type = collision != nullptr ? collision->collisionType() : PlayerCollisionType::Player;
    const bool stomp = CheckStomp(player, hit, foot, head, ratio);
    Approach approach = Approach::Side;
    switch (player.playerStatus()) {
        case PlayerStatus::Macho:
            // A falling tackle that meets the stomp test counts as a stomp, since that is checked
            // first.
            if (stomp) approach = Approach::Stomp;
            else if (CheckTackle(player, hit)) approach = Approach::Tackle;
            else if (CheckPushUp(player, hit, foot)) approach = Approach::PushUp;
            break;
        case PlayerStatus::Goumou:
            // A head butt includes the stomp test, so it must come first or Stomp would always
            // hide it.
            if (CheckHeadButt(player, hit, foot, head, ratio)) approach = Approach::HeadButt;
            else if (stomp) approach = Approach::Stomp;
            break;
        case PlayerStatus::BiliBili:
            // The kind of collider that touched decides here, ahead of the stomp test.
            if (type == PlayerCollisionType::Discharge) approach = Approach::Discharge;
            else if (stomp) approach = Approach::Stomp;
            break;
        case PlayerStatus::RideFit:
            if (type == PlayerCollisionType::RideFitAttack) approach = Approach::RideFitAttack;
            else if (stomp) approach = Approach::Stomp;
            break;
        // This status settles the approach alone, whatever the geometry.
        case PlayerStatus::ChanceAttack: approach = Approach::ChanceAttack; break;
        default:
            if (stomp) approach = Approach::Stomp;
            break;
    }
    DamageTester::Target target;
    target.playerStatus = player.playerStatus();
    target.playerApproach = approach;
    target.enemyAttribute = ToEnemyAttribute(attribute);
    target.playerCollision = collision;
    return target;
}
