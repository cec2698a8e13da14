// PlayerEffectManager: the player's pooled one-shot effects placed in the world
// (the stomp burst and the puddle splash). One pool per item, filled at start with
// the item's bufferNum copies; a pooled effect returns by deactivating itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class ObjectTemplate;
}  // namespace engine
namespace Nu {
class Pool;
}

class PlayerEffectManager : public engine::Component {
public:
    enum class Type : int { Stomp = 0, MizuHane = 1 };

    struct Item {
        std::string prefab;                       // effect template, by resource path
        engine::Ref<engine::GameObject> effectPos;  // default place
        int bufferNum = 1;                        // copies made at start
        void Serialize(engine::Archive& ar);
    };

    void Serialize(engine::Archive& ar);
    void Start() override;
    // Makes the pools now when Start has not run yet; later calls do nothing.
    void InitPools();

    // The first free copy of the type's pool under `parent` (null: the scene root)
    // at `localPos`, unit scale and no world rotation; null when every copy is in use.
    engine::GameObject* ShowEffectCore(engine::Transform* parent, Type type, engine::Vector3 localPos);
    // As above at the item's effectPos: local under a parent, world without one.
    engine::GameObject* ShowEffectCore(engine::Transform* parent, Type type);
    engine::GameObject* ShowStompEffect(engine::Vector3 worldPos) { return ShowEffectCore(nullptr, Type::Stomp, worldPos); }
    engine::GameObject* ShowMizuhaneEffect() { return ShowEffectCore(nullptr, Type::MizuHane); }

    std::vector<Item>& items() { return _items; }
    Nu::Pool* pool(Type type) const;

private:
    const Item* item(Type type) const;

    std::vector<Item> _items;
    std::vector<engine::Ref<Nu::Pool>> _objectPools;
    bool _poolsMade = false;
};
