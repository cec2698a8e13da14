// PomMachoEffectManager (Macho model): the tackle's effects and its looping sound.
#pragma once

#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"
#include "engine/fx/particle_system.h"

namespace engine {
class Archive;
}  // namespace engine

class PomMachoEffectManager : public engine::Component {
public:
    static constexpr const char* kTackleSE = "SE_POM_MACHO_Tackle";

    void Serialize(engine::Archive& ar);
    void OnDestroy() override { TryStopTackleSE(); }

    // Plays the tackle effect; starts the tackle sound unless one is still live.
    void StartTackle();
    void ChangeToTackleOff();
    void EndTackle();
    // Stops a live tackle sound (default fade) and forgets it.
    void TryStopTackleSE();

    engine::ParticleSystem* tackleEffect() const { return _tackleEffect.Get(); }
    engine::ParticleSystem* tackleOffEffect() const { return _tackleOffEffect.Get(); }
    const engine::SoundHandle& tackleLoopSE() const { return _tackleLoopSE; }

private:
    engine::Ref<engine::ParticleSystem> _tackleEffect;
    engine::Ref<engine::ParticleSystem> _tackleOffEffect;
    engine::SoundHandle _tackleLoopSE;
};
