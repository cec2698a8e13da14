// Describes a contact between the player and hostile geometry as a
// DamageTester::Target: the player's status, how it approached, the enemy's
// attribute and the touching player collider. Stateless.
#pragma once

#include "enemies/damage/damage_tester.h"

namespace engine {
class Collider2D;
}
class IBattlePlayer;
class IPlayerCollision;

class EnemyCollisionTester {
public:
    enum class Attribute : int { Normal = 0, Fire = 1, Water = 2, TogeUp = 3, TogeWhole = 4 };

    // One to one; a value outside 0..4 counts as Normal.
    static DamageTester::EnemyAttribute ToEnemyAttribute(Attribute attribute);
    // The collider's object carries an IPlayerCollision.
    static bool IsPlayerCollision(const engine::Collider2D* collider);
    static const IPlayerCollision* PlayerCollisionOf(const engine::Collider2D* collider);

    // Heights are world y; the ratio runs from foot (0) to head (1).
    static DamageTester::Target CreateDamageTesterTarget(const IBattlePlayer& player,
                                                         const engine::Collider2D* hitPlayerCollider,
                                                         Attribute attribute, float enemyFootPosY,
                                                         float enemyHeadPosY, float enemyStompRatio);

    static bool CheckStomp(const IBattlePlayer& player, const engine::Collider2D* other, float enemyFootPosY,
                           float enemyHeadPosY, float enemyStompRatio);
    static bool CheckPushUp(const IBattlePlayer& player, const engine::Collider2D* other, float enemyFootPosY);
    static bool CheckTackle(const IBattlePlayer& player, const engine::Collider2D* other);
    static bool CheckHeadButt(const IBattlePlayer& player, const engine::Collider2D* other, float enemyFootPosY,
                              float enemyHeadPosY, float enemyStompRatio);
};
