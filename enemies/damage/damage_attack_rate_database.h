// The damage rule's rate asset, loaded once per run by the start-up hook and
// read by attack kind. Until it is loaded (or when it is missing) every rate is 1.
#pragma once

#include "enemies/damage/damage_attack_rate_param.h"

class DamageAttackRateDatabase {
public:
    static constexpr const char* _ParamPath = "Game/Param/DamageAttackRateParam";

    // Start-up hook (before the first scene): loads the asset synchronously.
    static void OnGameStart();
    // Replaces the loaded asset (tests); null forgets it.
    static void SetParam(const DamageAttackRateParam* param) { _Param = param; }
    static const DamageAttackRateParam* param() { return _Param; }

    static float GetPomAtkRate(DamageAttackRateParam::PomAttackType type);
    // The stomp curve at jumpTopY − curPosY, clamped to the curve's key range.
    static float GetPomStompAtkRate(float jumpTopY, float curPosY);
    static float GetEnemyAtkRate(DamageAttackRateParam::EnemyAttackType type);
    // 1 for a level outside 0..2.
    static float GetChanceTimeAtkRate(PlayerType form, DamageAttackRateParam::ChangeButtonLevel level);
    static float CriticalAtkRate();

private:
    static inline const DamageAttackRateParam* _Param = nullptr;
};
