// The fixed table that settles who is hurt by a contact between the player and
// something hostile, and by which kind of attack. Stateless.
#pragma once

#include "common/damage_type.h"
#include "player/status/player_status.h"

class IPlayerCollision;

class DamageTester {
public:
    using PlayerStatus = ::PlayerStatus;
    using DamageType = ::DamageType;

    enum class PlayerApproach : int {
        Side = 0,
        Stomp = 1,
        PushUp = 2,
        Tackle = 3,
        HeadButt = 4,
        RideFitAttack = 5,
        Discharge = 6,
        ChanceAttack = 7,
        Num = 8,
        Invalid = 8,
    };

    enum class EnemyAttribute : int { Normal = 0, Fire = 1, Water = 2, TogeUp = 3, TogeWhole = 4, Num = 5, Invalid = 5 };

    struct Target {
        PlayerStatus playerStatus = PlayerStatus::Normal;
        PlayerApproach playerApproach = PlayerApproach::Side;
        EnemyAttribute enemyAttribute = EnemyAttribute::Normal;
        // The touching collider's player collision; null when there is none.
        const IPlayerCollision* playerCollision = nullptr;
    };

    struct Result {
        DamageType damageType = DamageType::PCDamage;
    };

    static void Test(Result& result, const Target& target);
    // An enemy damage type (neither PCDamage nor out of range).
    static bool IsEnemyDamage(DamageType type);

private:
    static void Test_Normal(Result& result, PlayerApproach approach, EnemyAttribute attribute);
    static void Test_Macho(Result& result, PlayerApproach approach, EnemyAttribute attribute);
    static void Test_Gomou(Result& result, PlayerApproach approach, EnemyAttribute attribute);
    static void Test_RideFit(Result& result, PlayerApproach approach, EnemyAttribute attribute);
    static void Test_Accel(Result& result, PlayerApproach approach, EnemyAttribute attribute);
};
