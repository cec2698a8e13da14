// PomBiliEffectManager (Biribiri model): the charge, charge-complete, discharge
// and idling sparks; each call stops the others before playing its own.
#pragma once

#include "engine/core/object.h"
#include "engine/fx/particle_system.h"

namespace engine {
class Archive;
}  // namespace engine

class PomBiliEffectManager : public engine::Component {
public:
    void Serialize(engine::Archive& ar);

    // Stops charge-complete, charging and discharge; idling too when asked.
    void StopAll(bool stopIdling);
    void OnStartCharge();
    void OnCompleteCharge();
    void OnDischarge();
    // Keeps an idling effect that already plays.
    void OnStartIdle();

    engine::ParticleSystem* chargingEffect() const { return _chargingEffect.Get(); }
    engine::ParticleSystem* chargeCompleteEffect() const { return _chargeCompleteEffect.Get(); }
    engine::ParticleSystem* dischargeEffect() const { return _dischargeEffect.Get(); }
    engine::ParticleSystem* idlingEffect() const { return _idlingEfect.Get(); }

private:
    engine::Ref<engine::ParticleSystem> _chargingEffect;
    engine::Ref<engine::ParticleSystem> _chargeCompleteEffect;
    engine::Ref<engine::ParticleSystem> _dischargeEffect;
    engine::Ref<engine::ParticleSystem> _idlingEfect;
};
