/*
 * Runs two particle effects that ride on a transform for a set time. In both, Play attaches the
 * effect and fills a timer that Update counts down by frame time. When it runs out, one effect
 * lets go of its parent and later switches its object off, while the other stops its boost.
 */
#include "player/presentation/pom_onala_effect.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"

void PomOnalaEffect::Serialize(engine::Archive& ar) {
    ar("_rootParticleSys", _rootParticleSys);
    ar("_followOffTime", _followOffTime);
}

void PomOnalaEffect::Play(engine::Transform* parent) {
    if (engine::ParticleSystem* ps = _rootParticleSys.Get()) ps->Play(true);
    transform().SetParent(parent, true);
    transform().SetLocalPosition(engine::Vector3::zero());
    _timer = _followOffTime;
    _played = true;
}

void PomOnalaEffect::Update() {
    if (transform().parent() != nullptr && _played) {
        _timer -= world().clock().deltaTime();
        if (_timer <= 0.0f) transform().SetParent(nullptr, true);
    }
    if (!_played) return;
    engine::ParticleSystem* ps = _rootParticleSys.Get();
    // A lost particle system counts as finished, so the object is still switched off.
    if (ps == nullptr || !ps->IsAlive(true)) {
        _played = false;
        gameObject().SetActive(false);
    }
}

void PomOnalaExplosionEffect::Serialize(engine::Archive& ar) {
    ar("_boostDuration", _boostDuration);
    ar("_explosion", _explosion);
    ar("_boost", _boost);
}

// Play calls this as well, so the first of the two callers does the work. The offset must be read
// before detaching, while it is still relative to the old parent.
void PomOnalaExplosionEffect::Start() {
    if (_started) return;
    _started = true;
    if (engine::ParticleSystem* ex = _explosion.Get()) {
        _explosionLocalPos = ex->transform().localPosition();
        ex->transform().SetParent(nullptr, true);
    }
}

void PomOnalaExplosionEffect::Play(engine::Transform* parent) {
    Start();
    if (engine::ParticleSystem* ex = _explosion.Get()) {
        if (parent != nullptr) ex->transform().SetPosition(parent->position() + _explosionLocalPos);
        ex->Play();
    }
    transform().SetParent(parent, false);
    if (engine::ParticleSystem* b = _boost.Get()) b->Play();
    _timer = _boostDuration;
}

void PomOnalaExplosionEffect::Update() {
    // A spent timer returns here, so Stop is sent once per countdown.
    if (_timer <= 0.0f) return;
    _timer -= world().clock().deltaTime();
    if (_timer <= 0.0f) {
        if (engine::ParticleSystem* b = _boost.Get()) b->Stop();
    }
}
