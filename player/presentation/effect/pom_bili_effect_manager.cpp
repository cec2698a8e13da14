/*
 * Shows one phase of the charge at a time: each phase call first stops the effects of the others
 * through StopAll, then plays its own. No phase is stored, so the calls may come in any order, and
 * an unset effect is skipped.
 */
#include "player/presentation/effect/pom_bili_effect_manager.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"

namespace {

void StopIf(const engine::Ref<engine::ParticleSystem>& r) {
    if (engine::ParticleSystem* fx = r.Get()) fx->Stop();
}
void PlayIf(const engine::Ref<engine::ParticleSystem>& r) {
    if (engine::ParticleSystem* fx = r.Get()) fx->Play();
}

}  // namespace

void PomBiliEffectManager::Serialize(engine::Archive& ar) {
    ar("_chargingEffect", _chargingEffect);
    ar("_chargeCompleteEffect", _chargeCompleteEffect);
    ar("_dischargeEffect", _dischargeEffect);
    ar("_idlingEfect", _idlingEfect);
}

void PomBiliEffectManager::StopAll(bool stopIdling) {
    StopIf(_chargeCompleteEffect);
    StopIf(_chargingEffect);
    StopIf(_dischargeEffect);
    if (stopIdling) StopIf(_idlingEfect);
}

void PomBiliEffectManager::OnStartCharge() {
    // The stop covers the charging effect as well, so a repeated call stops it and plays it again.
    StopAll(true);
    PlayIf(_chargingEffect);
}

void PomBiliEffectManager::OnCompleteCharge() {
    StopAll(true);
    PlayIf(_chargeCompleteEffect);
}

void PomBiliEffectManager::OnDischarge() {
    StopAll(true);
    PlayIf(_dischargeEffect);
}

void PomBiliEffectManager::OnStartIdle() {
    // False spares the idling effect, so one that already plays runs on without a break.
    StopAll(false);
    engine::ParticleSystem* idle = _idlingEfect.Get();
    if (idle != nullptr && !idle->isPlaying()) idle->Play();
}
