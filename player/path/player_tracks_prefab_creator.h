// PlayerTracksPrefabCreator: a debug aid that drops a copy of a marker template
// along Pom's real track, one every `_creationIntervalDist`, under an object
// "PlayerTracksRoot" it makes when it starts.
#pragma once

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class ComponentRegistry;
}  // namespace engine

class PlayerTracksPrefabCreator : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;

    engine::GameObject* root() const { return _root.Get(); }
    void SetPlayer(engine::Transform* player);
    void SetProtBase(std::string path) { _protBase = std::move(path); }

private:
    std::string _protBase;  // the marker template
    float _creationIntervalDist = 0.3f;
    engine::Vector2 _lastCreationPoint;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _root;
    bool _reportedMissing = false;
};

// Registers PlayerTracksPrefabCreator under its name.
void RegisterPlayerPathComponents(engine::ComponentRegistry& registry);
