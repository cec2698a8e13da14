// The one damage rule of a stage: attack power against defence with an attack
// rate, a critical multiplier, a ±5 % spread and fixed clamps. Every call draws
// from the shared generator in a fixed order: the critical draw (when the hit can
// crit), then the spread, then its sign.
#pragma once

#include "enemies/damage/damage_attack_rate_param.h"
#include "common/damage_type.h"
#include "data/master/mst_enemy_data.h"
#include "player/life/player_damage_param.h"

namespace engine {
class Random;
}
class IPlayerCollision;

class DamageCalculator {
public:
    using PlayerParam = PlayerDamageParam;
    static constexpr int _DamageAttackRandomRange = 5;

    // The player hits an enemy or the boss.
    static int CalcDamageEnemyReceive(const PlayerParam& playerParam, const IPlayerCollision* playerCollision,
                                      DamageType damageType, const MstEnemyData::Param& enemyParam, float jumpTopY,
                                      float curPosY);
    // An enemy's thrown object hits another enemy.
    static int CalcDamageEnemyReceive(DamageAttackRateParam::EnemyAttackType enemyAttackType,
                                      const MstEnemyData::Param& enemyOffenceParam,
                                      const MstEnemyData::Param& enemyDefenceParam);
    // An enemy hits the stage's player (its damage parameters through the enemy stage).
    static int CalcDamagePlayerReceive(DamageAttackRateParam::EnemyAttackType enemyAttackType,
                                       const MstEnemyData::Param& enemyParam);
    static int CalcDamagePlayerReceive(const PlayerParam& playerParam,
                                       DamageAttackRateParam::EnemyAttackType enemyAttackType,
                                       const MstEnemyData::Param& enemyParam);
    // Draws nothing.
    static float CalcPlayerAtkRate(const PlayerParam& playerParam, const IPlayerCollision* playerCollision,
                                   DamageType damageType, float jumpTopY, float curPosY);
    static int CalcDamageCore(float criticalAtkRate, float atkRate, int attackerPower, int receiverDefence);
    // The core's steps after its draws: base clamped to [1, 999], spread n % with
    // its sign, rounded half away from zero and clamped to [0, 999].
    static float ClampBase(float criticalAtkRate, float atkRate, int attackerPower, int receiverDefence);
    static int ApplySpread(float base, int n, bool plus);

    // The generator every draw uses: the current world's, or a fixed fallback
    // (reported once) when no world exists.
    static engine::Random& random();
};
