/*
 * Keeps one shared rate asset behind static getters, so callers can ask for a multiplier without
 * checking whether the asset exists. OnGameStart has to run, or SetParam be called, before real
 * rates come back. Until then each getter answers 1, which leaves a damage product unchanged.
 */
#include "enemies/damage/damage_attack_rate_database.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

void DamageAttackRateDatabase::OnGameStart() {
    _Param = engine::Resources::Load<DamageAttackRateParam>(_ParamPath);
    // A failed load is only logged; play goes on with neutral rates.
    if (_Param == nullptr) engine::Log::Dev(std::string("DamageAttackRateDatabase: no rate asset at ") + _ParamPath);
}

float DamageAttackRateDatabase::GetPomAtkRate(DamageAttackRateParam::PomAttackType type) {
    return _Param != nullptr ? _Param->pomAtkRate(type) : 1.0f;
}

float DamageAttackRateDatabase::GetPomStompAtkRate(float jumpTopY, float curPosY) {
    return _Param != nullptr ? _Param->stompAtkRate(jumpTopY - curPosY) : 1.0f;
}

float DamageAttackRateDatabase::GetEnemyAtkRate(DamageAttackRateParam::EnemyAttackType type) {
    return _Param != nullptr ? _Param->enemyAtkRate(type) : 1.0f;
}

float DamageAttackRateDatabase::GetChanceTimeAtkRate(PlayerType form, DamageAttackRateParam::ChangeButtonLevel level) {
    const DamageAttackRateParam::ChanceTimeAttackParam* p = _Param != nullptr ? _Param->chanceTimeAtkRate(form) : nullptr;
    // Null here means either no asset or a form outside the 13-entry table.
    if (p == nullptr) return 1.0f;
    switch (level) {
        case DamageAttackRateParam::ChangeButtonLevel::Normal: return p->normal();
        case DamageAttackRateParam::ChangeButtonLevel::Legend: return p->legend();
        case DamageAttackRateParam::ChangeButtonLevel::God: return p->god();
    }
    return 1.0f;
}

float DamageAttackRateDatabase::CriticalAtkRate() { return _Param != nullptr ? _Param->criticalAtkRate() : 1.0f; }
