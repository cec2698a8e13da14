/*
 * Plays and stops particle systems by index, on direct calls or from the object's animation
 * events, and works out how long an effect needs before its object can be destroyed. PlayEffect
 * and StopEffect both look systems up through At, which also converts references from a template
 * on first use. The two life-time functions work on the object passed in and use no index.
 */
#include "foundation/effect/effect_play_controller.h"

#include "foundation/effect/particle_system_adapter.h"

#include <algorithm>
#include <string>

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Nu::Effect {

IEffectParticleSystem* EffectPlayController::At(int idx, const char* op) const {
    if (!_particleSystemRefs.empty()) {
        // The systems a template named (their references are set after OnCreate).
        _particleSystems.clear();
        for (const auto& ref : _particleSystemRefs) {
            engine::ParticleSystem* system = ref.Get();
            // A reference that finds nothing still takes a slot, so the indices in animation
            // events keep matching the template's list.
            _particleSystems.push_back(system != nullptr
                                           ? engine::Ref<IEffectParticleSystem>(&ParticleSystemAdapter::Of(*system))
                                           : engine::Ref<IEffectParticleSystem>());
        }
        // Emptied so that later calls skip the conversion.
        _particleSystemRefs.clear();
    }
    IEffectParticleSystem* ps = nullptr;
    if (idx >= 0 && idx < static_cast<int>(_particleSystems.size()))
        ps = _particleSystems[static_cast<std::size_t>(idx)].Get();
    // Also reached for a valid index whose slot is empty.
    if (ps == nullptr)
        engine::Log::Dev(std::string("EffectPlayController '") + name() + "': " + op +
                         ": no particle system at " + std::to_string(idx));
    return ps;
}

void EffectPlayController::OnCreate() {
    auto& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("PlayEffect", this, [this](const engine::AnimationEventArg& e) { PlayEffect(e.intArg); });
    events.Bind("StopEffect", this, [this](const engine::AnimationEventArg& e) { StopEffect(e.intArg); });
}

bool EffectPlayController::PlayEffect(int idx) {
    IEffectParticleSystem* ps = At(idx, "PlayEffect");
    if (ps == nullptr) return false;
    // The interface does not derive from Component, hence the dynamic_cast. The object is
    // activated before Play, so a system on an inactive object can start.
    if (auto* c = dynamic_cast<engine::Component*>(ps)) c->gameObject().SetActive(true);
    ps->Play();
    return true;
}

bool EffectPlayController::StopEffect(int idx) {
    IEffectParticleSystem* ps = At(idx, "StopEffect");
    if (ps == nullptr) return false;
    ps->Stop();
    return true;
}

float EffectPlayController::PlayOutTime(engine::GameObject& particleObject) {
    float life = 0.0f;
    for (IEffectParticleSystem* ps : particleObject.GetComponentsInChildren<IEffectParticleSystem>()) {
        if (ps->loop()) return -1.0f;
        // With delay 0.5, lifetime 2 and duration 1 this gives max(2.5, 1) = 2.5; the longest
        // system decides.
        life = std::max(life, std::max(ps->startDelay() + ps->startLifetime(), ps->duration()));
    }
    return life;
}

float EffectPlayController::SetDestroyPlayFinished(engine::GameObject* particleObject) {
    if (particleObject == nullptr) return 0.0f;
    float life = PlayOutTime(*particleObject);
    // Covers both -1 for a looping system and 0 when none was found: the object is kept and 0 is
    // returned.
    if (life <= 0.0f) return 0.0f;
    particleObject->world().Destroy(particleObject, life);
    return life;
}

}  // namespace Nu::Effect
