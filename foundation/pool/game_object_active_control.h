// Switches a list of objects on and off; the targets of animation and UI events.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class GameObjectActiveControl : public engine::Component {
public:
    void Serialize(engine::Archive& ar);

    void SetActiveAll(bool isActive);
    void ActivateAll() { SetActiveAll(true); }
    void DeactiveAll() { SetActiveAll(false); }
    void SetActive(int idx, bool isActive);
    void Activate(int idx) { SetActive(idx, true); }
    void Deactivate(int idx) { SetActive(idx, false); }

    std::vector<engine::Ref<engine::GameObject>>& objects() { return _objects; }

private:
    std::vector<engine::Ref<engine::GameObject>> _objects;
};

// Destroys its own object (at the end of the frame); the target of animation events.
class GameObjectDestroyer : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
    void DestroyMe();
};
