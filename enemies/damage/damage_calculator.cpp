/*
 * Turns one hit into a whole number of damage. The entry methods choose the attack rate and the
 * two stats, CalcDamageCore draws the random part, and ClampBase and ApplySpread do the arithmetic
 * on plain values. The generator is shared with the rest of the world, so adding, dropping or
 * moving a draw shifts the later random results from the same seed.
 */
#include "enemies/damage/damage_calculator.h"

#include <algorithm>
#include <cmath>

#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/damage/i_battle_player.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "common/i_player_collision.h"

engine::Random& DamageCalculator::random() {
    // Looked up on each call, so the draws follow whichever world is current.
    if (engine::World* w = engine::World::Current()) return w->random();
    // Static, so the sequence continues between calls instead of restarting with the same numbers.
    static engine::Random fallback;
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Dev("DamageCalculator: no world; drawing from a fallback generator");
    }
    return fallback;
}

float DamageCalculator::ClampBase(float criticalAtkRate, float atkRate, int attackerPower, int receiverDefence) {
    // Defence counts half, in float so that odd values keep their .5: power 10 against defence 5
    // leaves 7.5. Defence at twice the power or more leaves 0 or less, which the clamp lifts to 1.
    const float base = criticalAtkRate * atkRate *
                       (static_cast<float>(attackerPower) - static_cast<float>(receiverDefence) * 0.5f);
    return std::clamp(base, 1.0f, 999.0f);
}

int DamageCalculator::CalcDamageCore(float criticalAtkRate, float atkRate, int attackerPower, int receiverDefence) {
    const float base = ClampBase(criticalAtkRate, atkRate, attackerPower, receiverDefence);
    engine::Random& rng = random();
    // The upper bound is exclusive, hence the + 1: n runs from 0 to 5.
    const int n = rng.Range(0, _DamageAttackRandomRange + 1);
    // Drawn even when n is 0, so a call uses two draws whatever comes up.
    const bool plus = rng.Range(0, 2) == 1;
    return ApplySpread(base, n, plus);
}

int DamageCalculator::ApplySpread(float base, int n, bool plus) {
    const float spread = static_cast<float>(n) / 100.0f;
    const float v = base * (plus ? 1.0f + spread : 1.0f - spread);
    // v keeps its single-precision value when widened: 30 with +5 % lands just under 31.5 and
    // gives 31.
    const int rounded = static_cast<int>(std::round(static_cast<double>(v)));
    // From the core the result is at least 1: the lowest base and spread give 0.95, which rounds
    // to 1.
    return std::clamp(rounded, 0, 999);
}

float DamageCalculator::CalcPlayerAtkRate(const PlayerParam& playerParam, const IPlayerCollision* playerCollision,
                                          DamageType damageType, float jumpTopY, float curPosY) {
    using Pom = DamageAttackRateParam::PomAttackType;
    switch (damageType) {
        case DamageType::EnemyDamage_Stomp: return DamageAttackRateDatabase::GetPomStompAtkRate(jumpTopY, curPosY);
        case DamageType::EnemyDamage_PushUp: return DamageAttackRateDatabase::GetPomAtkRate(Pom::PushuUp);
        case DamageType::EnemyDamage_Tackle: return DamageAttackRateDatabase::GetPomAtkRate(Pom::Tackle);
        case DamageType::EnemyDamage_Headbutt: return DamageAttackRateDatabase::GetPomAtkRate(Pom::Headbutt);
        case DamageType::EnemyDamage_Accel: return DamageAttackRateDatabase::GetPomAtkRate(Pom::Accel);
        case DamageType::EnemyDamage_RideFit:
            // A ride attack always comes from a ride's collider; without one the rate is neutral.
            return playerCollision != nullptr ? DamageAttackRateDatabase::GetPomAtkRate(playerCollision->rideAtkType())
                                              : 1.0f;
        case DamageType::EnemyDamage_Discharge: return DamageAttackRateDatabase::GetPomAtkRate(Pom::Discharge);
        case DamageType::EnemyDamage_ChanceAttack:
            return DamageAttackRateDatabase::GetChanceTimeAtkRate(playerParam.playerType, playerParam.changeButtonLevel);
        default: return 1.0f;
    }
}

int DamageCalculator::CalcDamageEnemyReceive(const PlayerParam& playerParam, const IPlayerCollision* playerCollision,
                                             DamageType damageType, const MstEnemyData::Param& enemyParam,
                                             float jumpTopY, float curPosY) {
    const float rate = CalcPlayerAtkRate(playerParam, playerCollision, damageType, jumpTopY, curPosY);
    float critical = 1.0f;
    // The weak point comes first and skips the draw. Otherwise the roll is 0 to 99, so a
    // criticalRate of 0 never crits and 100 always does.
    if (damageType == enemyParam.weakPoint()) {
        critical = DamageAttackRateDatabase::CriticalAtkRate();
    } else if (random().Range(0, 100) < playerParam.criticalRate) {
        critical = DamageAttackRateDatabase::CriticalAtkRate();
    }
    return CalcDamageCore(critical, rate, playerParam.power, enemyParam.defence());
}

int DamageCalculator::CalcDamageEnemyReceive(DamageAttackRateParam::EnemyAttackType enemyAttackType,
                                             const MstEnemyData::Param& offence, const MstEnemyData::Param& defence) {
    // No critical between enemies: the multiplier is fixed at 1 and no critical draw is made.
    return CalcDamageCore(1.0f, DamageAttackRateDatabase::GetEnemyAtkRate(enemyAttackType), offence.power(),
                          defence.defence());
}

int DamageCalculator::CalcDamagePlayerReceive(DamageAttackRateParam::EnemyAttackType enemyAttackType,
                                              const MstEnemyData::Param& enemyParam) {
    // Default parameters stand in when there is no stage or no player, so the call still makes its
    // draws and gives a number.
    static const PlayerParam none;
    IBattlePlayer* player = EnemyStage::Current() != nullptr ? EnemyStage::Current()->player() : nullptr;
    return CalcDamagePlayerReceive(player != nullptr ? player->damageParam() : none, enemyAttackType, enemyParam);
}

int DamageCalculator::CalcDamagePlayerReceive(const PlayerParam& playerParam,
                                              DamageAttackRateParam::EnemyAttackType enemyAttackType,
                                              const MstEnemyData::Param& enemyParam) {
    return CalcDamageCore(1.0f, DamageAttackRateDatabase::GetEnemyAtkRate(enemyAttackType), enemyParam.power(),
                          playerParam.defence);
}
