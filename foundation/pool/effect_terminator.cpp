/*
 * Each Update looks through the listed particle systems and, once none of them is alive, destroys
 * or deactivates the object according to _mode.
 */
#include "foundation/pool/effect_terminator.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"

void EffectTerminator::Serialize(engine::Archive& ar) {
    ar("_mode", _mode);
    ar("_autoSet", _autoSet);
    ar("_particleSys", _particleSys);
}

void EffectTerminator::OnCreate() {
    // Collecting clears the list first, so entries already there are replaced.
    if (_autoSet) CollectParticleSystems();
}

void EffectTerminator::CollectParticleSystems() {
    _particleSys.clear();
    for (engine::ParticleSystem* ps : engine::ParticleSystem::CollectUnder(gameObject(), false)) {
        _particleSys.emplace_back(ps);
    }
}

void EffectTerminator::Update() {
    for (auto it = _particleSys.rbegin(); it != _particleSys.rend(); ++it) {
        engine::ParticleSystem* ps = it->Get();
        if (ps != nullptr && ps->IsAlive(true)) return;
    }
    // An empty list, or one whose systems are all gone, gets here at once, so such an object ends
    // in its first Update.
    if (_mode == Mode::DESTROY) {
        world().Destroy(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
}
