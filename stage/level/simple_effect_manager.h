// Pooled one-shot effects shown at a position: one pool per configured effect
// template, each made before the first frame with `bufferNum` copies. A request on
// an exhausted pool shows nothing. Base of the stage's, the coins' and the boss
// stage's effect pools.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/pool/nu_pool.h"

namespace engine {
class Archive;
}

class SimpleEffectManager : public engine::Component {
public:
    struct Info {
        std::string prefab;  // object template by resource path
        int bufferNum = 1;
        void Serialize(engine::Archive& ar);
    };

    void Start() override;
    void Serialize(engine::Archive& ar);

    // Effect idx at a world position (no parent); null when idx is unknown or the pool is exhausted.
    engine::GameObject* TryShowEffectWorld(int idx, engine::Vector3 worldPosition);
    // Effect idx under `parent` at a local position.
    engine::GameObject* TryShowEffectLocal(int idx, engine::Transform* parent, engine::Vector3 localPosition);
    // A copy taken from pool idx (activated, not placed).
    engine::GameObject* TryGetInstance(int idx);

    // Makes the pools now when Start has not run yet (Start then does nothing more).
    void InitPools();
    const std::vector<Info>& effectInfos() const { return _effectInfos; }
    void SetEffectInfos(std::vector<Info> infos) { _effectInfos = std::move(infos); }

protected:
    std::vector<Info> _effectInfos;
    std::vector<engine::Ref<Nu::Pool>> _objectPools;

private:
    bool _poolsMade = false;
};
