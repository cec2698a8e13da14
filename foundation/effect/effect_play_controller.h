// Plays and stops particle systems by index, and schedules the destruction of
// one-shot effect objects once they have played out. PlayEffect and StopEffect
// are bound (OnCreate) as the animation events "PlayEffect" / "StopEffect" of the
// object, with the event's int argument as the index.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "foundation/effect/effect_particle_system.h"

namespace Nu::Effect {

class EffectPlayController : public engine::Component {
public:
    void SetParticleSystems(std::vector<engine::Ref<IEffectParticleSystem>> systems) {
        _particleSystems = std::move(systems);
    }

    // Activates the system's object, then plays it; false for a bad or stale index.
    bool PlayEffect(int idx);
    bool StopEffect(int idx);
    void ValidateIdx(int /*idx*/) {}

    void OnCreate() override;
    // A template names the particle systems (or their objects); each is
    // driven through its ParticleSystemAdapter.
    void Serialize(engine::Archive& ar) { ar("_particleSystems", _particleSystemRefs); }

    // Seconds until every system on the object and its active descendants has
    // played out; negative when one of them loops.
    static float PlayOutTime(engine::GameObject& particleObject);
    // Destroys the object after PlayOutTime (scaled time) unless a system loops
    // or there is nothing to wait for. Returns the scheduled delay, or 0.
    static float SetDestroyPlayFinished(engine::GameObject* particleObject);

private:
    IEffectParticleSystem* At(int idx, const char* op) const;

    mutable std::vector<engine::Ref<IEffectParticleSystem>> _particleSystems;
    mutable std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemRefs;
};

}  // namespace Nu::Effect
