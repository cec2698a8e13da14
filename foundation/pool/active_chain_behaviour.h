// Keeps a behaviour enabled exactly while a watched object is active in the
// hierarchy (by default the behaviour's own object).
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class ActiveChainBehaviour : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;

    void SetChain(engine::GameObject* chainGameObject, engine::Component* chainBehaviour);

private:
    engine::Ref<engine::GameObject> _chainGameObject;
    engine::Ref<engine::Component> _chainBehaviour;
    bool _working = false;
};
