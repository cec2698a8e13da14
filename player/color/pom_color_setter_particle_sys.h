// PomColorSetter_ParticleSys: tints its particle systems' start colour with the
// current base hair colour, keeping each system's alpha. Applied when it starts
// and whenever SetColor is called (the kedama shot does, on a copy's first shot).
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine

class PomColorSetter_ParticleSys : public engine::Component {
public:
    void SetColor();

    void Start() override { SetColor(); }
    void Serialize(engine::Archive& ar);
    void SetParticleSystems(std::vector<engine::Ref<engine::ParticleSystem>> systems) {
        _particleSystems = std::move(systems);
    }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};
