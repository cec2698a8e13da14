/*
 * Each Update copies the watched object's active state in the hierarchy onto the chained
 * behaviour's enabled flag, but only after Start has found a behaviour, filled in a missing object
 * and set _working.
 */
#include "foundation/pool/active_chain_behaviour.h"

#include "engine/core/serialization.h"

void ActiveChainBehaviour::Serialize(engine::Archive& ar) {
    ar("_chainGameObject", _chainGameObject);
    ar("_chainBehaviour", _chainBehaviour);
}

void ActiveChainBehaviour::SetChain(engine::GameObject* chainGameObject, engine::Component* chainBehaviour) {
    _chainGameObject = engine::Ref<engine::GameObject>(chainGameObject);
    _chainBehaviour = engine::Ref<engine::Component>(chainBehaviour);
}

void ActiveChainBehaviour::Start() {
    engine::Component* behaviour = _chainBehaviour.Get();
    if (behaviour == nullptr) {
        // With nothing to drive, the component switches itself off and _working stays false.
        SetEnabled(false);
        return;
    }
    if (!_chainGameObject) _chainGameObject = engine::Ref<engine::GameObject>(&behaviour->gameObject());
    _working = true;
}

void ActiveChainBehaviour::Update() {
    if (!_working) return;
    engine::Component* behaviour = _chainBehaviour.Get();
    engine::GameObject* watched = _chainGameObject.Get();
    if (behaviour == nullptr) return;
    // A watched object that is gone counts as inactive.
    behaviour->SetEnabled(watched != nullptr && watched->activeInHierarchy());
}
