/*
 * Damage raises this boss gauge and time lowers it; both paths meet in AddGaugeAmount, which
 * clamps the value, switches the dizziness effect when the level changes and sets the full flag.
 * Once that flag is up, Update and OnReceiveDamage leave the amount alone until Restart clears it.
 * The thresholds, maximum and drain rate come from a parameter object that Start loads by path
 * unless SetParam has already supplied one.
 */
#include "enemies/boss/enemy_boss_change_down_gauge.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

void EnemyBossChangeDownGaugeParam::Serialize(engine::Archive& ar) {
    ar("_fullGaugeAmount", _fullGaugeAmount);
    ar("_decreaseAmount", _decreaseAmount);
    ar("_gaugeAmountDizzyLv1", _gaugeAmountDizzyLv1);
    ar("_gaugeAmountDizzyLv2", _gaugeAmountDizzyLv2);
    ar("_gaugeAmountDizzyLv3", _gaugeAmountDizzyLv3);
}

// The thresholds are tested in rising order and each belongs to the level it opens: with 30, 60
// and 90, an amount of 60 is level 2 and 59.9 is level 1.
int EnemyBossChangeDownGaugeParam::CalcDizzyLevel(float a) const {
    if (a < static_cast<float>(_gaugeAmountDizzyLv1)) return 0;
    if (a < static_cast<float>(_gaugeAmountDizzyLv2)) return 1;
    if (a < static_cast<float>(_gaugeAmountDizzyLv3)) return 2;
    return 3;
}

void EnemyBossChangeDownGauge::Serialize(engine::Archive& ar) {
    ar("_param", _paramPath);
    ar("_dizzyEffects", _dizzyEffects);
}

void EnemyBossChangeDownGauge::Start() {
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<EnemyBossChangeDownGaugeParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("EnemyBossChangeDownGauge: cannot load " + _paramPath);
    }
}

float EnemyBossChangeDownGauge::maxGaugeAmount() const {
    return _param != nullptr ? static_cast<float>(_param->_fullGaugeAmount) : 0.0f;
}

void EnemyBossChangeDownGauge::AddGaugeAmount(float v) {
    static const EnemyBossChangeDownGaugeParam kNone;
    const EnemyBossChangeDownGaugeParam& p = _param != nullptr ? *_param : kNone;
    const int before = p.CalcDizzyLevel(_gaugeAmount);
    _gaugeAmount = std::clamp(_gaugeAmount + v, 0.0f, maxGaugeAmount());
    const int after = p.CalcDizzyLevel(_gaugeAmount);
    // Effects are touched only when the level moves, so the steady drain does not restart one that
    // is already playing. Level 2 plays index 1, since level 0 has no effect.
    if (after != before) {
        if (after > 0) {
            PlayDizzyEffect(after - 1);
        } else {
            StopAllDizzyEffect();
        }
    }
    _chanceTimeGaugeMax = _gaugeAmount >= maxGaugeAmount();
}

void EnemyBossChangeDownGauge::Update() {
    if (_chanceTimeGaugeMax || _param == nullptr) return;
    AddGaugeAmount(-_param->_decreaseAmount * world().clock().deltaTime());
}

void EnemyBossChangeDownGauge::OnReceiveDamage(int damage) {
    if (!_chanceTimeGaugeMax) AddGaugeAmount(static_cast<float>(damage));
}

void EnemyBossChangeDownGauge::PlayDizzyEffect(int index) {
    StopAllDizzyEffect();
    _playingEffect = index;
    if (index < 0 || index >= static_cast<int>(_dizzyEffects.size())) return;
    if (engine::ParticleSystem* fx = _dizzyEffects[static_cast<std::size_t>(index)].Get()) fx->Play();
}

void EnemyBossChangeDownGauge::StopAllDizzyEffect() {
    _playingEffect = -1;
    for (const auto& ref : _dizzyEffects) {
        engine::ParticleSystem* fx = ref.Get();
        if (fx != nullptr && fx->isPlaying()) fx->Stop(true, true);
    }
}

// The flag has to be cleared along with the amount, otherwise Update and OnReceiveDamage would go
// on ignoring the gauge.
void EnemyBossChangeDownGauge::Restart() {
    _gaugeAmount = 0.0f;
    _chanceTimeGaugeMax = false;
    StopAllDizzyEffect();
}

bool EnemyBossChangeDownGauge::chanceTimeAvailable() const {
    if (!_chanceTimeGaugeMax || !StageManager::IsAlive()) return false;
    const auto* player = dynamic_cast<const Player*>(StageManager::Instance()->player());
    return player != nullptr && player->canStartDownBoss();
}
