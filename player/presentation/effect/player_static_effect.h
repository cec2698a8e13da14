// PlayerStaticEffect: the player's long-lived effects, each a single particle
// system that is moved and replayed: the bonfire flames on Pom, the water column
// of a pond, the puddle splash and the damage burst.
#pragma once

#include "engine/core/object.h"
#include "engine/fx/particle_system.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}  // namespace engine

class PlayerStaticEffect : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    // Stops the flames; remembers the damage burst's local place and detaches it.
    void Start() override;

    void SetVisibleTakibiFireEffect(bool visible);
    // Detaches the water column, puts it at `pos` (world) and plays it.
    void ShowMisuhashira(engine::Vector3 pos);
    // True plays the splash unless it plays already; false stops a playing one.
    void SetVisibleSplash(bool visible);
    // The damage burst at this object's position + its remembered local offset.
    void ShowDamageEffect();
    void ShowDamageEffect(engine::Vector3 pos);

    engine::ParticleSystem* takibiFireEffect() const { return _takibiFireEffect.Get(); }
    engine::ParticleSystem* mizuhashira() const { return _mizuhashira.Get(); }
    engine::ParticleSystem* splash() const { return _splash.Get(); }
    engine::ParticleSystem* damageEffect() const { return _damageEffect.Get(); }

private:
    engine::Ref<engine::ParticleSystem> _takibiFireEffect;
    engine::Ref<engine::ParticleSystem> _mizuhashira;
    engine::Ref<engine::ParticleSystem> _splash;
    engine::Ref<engine::ParticleSystem> _damageEffect;
    engine::Vector3 _damageEffectLocalPos;
    bool _started = false;
};
