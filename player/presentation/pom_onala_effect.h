// The two fart effects of the Onala jumps, played by the facade. PomOnalaEffect
// is pooled: it follows Pom for a while, then stays behind and deactivates itself
// once its particles have died. PomOnalaExplosionEffect is a single instance: the
// explosion stays in the world, the boost follows Pom for its duration.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine

class PomOnalaEffect : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Update() override;
    void Play(engine::Transform* parent);

private:
    engine::Ref<engine::ParticleSystem> _rootParticleSys;
    float _followOffTime = 0.3f;
    float _timer = 0.0f;
    bool _played = false;
};

class PomOnalaExplosionEffect : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;
    void Play(engine::Transform* parent);

private:
    float _boostDuration = 0.5f;
    engine::Ref<engine::ParticleSystem> _explosion;
    engine::Ref<engine::ParticleSystem> _boost;
    engine::Vector3 _explosionLocalPos;
    float _timer = 0.0f;
    bool _started = false;
};
