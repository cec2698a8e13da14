// Ends a particle object once all its systems have died: destroys or deactivates it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine

class EffectTerminator : public engine::Component {
public:
    enum class Mode : std::uint8_t { DEACTIVE = 0, DESTROY = 1 };

    void Serialize(engine::Archive& ar);
    void OnCreate() override;
    void Update() override;

    Mode mode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    std::vector<engine::Ref<engine::ParticleSystem>>& particleSys() { return _particleSys; }
    // The particle systems on this object and its active descendants.
    void CollectParticleSystems();

private:
    Mode _mode = Mode::DEACTIVE;
    bool _autoSet = false;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSys;
};
