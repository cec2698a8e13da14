// A piece of the thief monkey's loot: drops a copy of its template once per
// placement; bananas in the copy remember the monkey.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}
class EnemyThiefMonkey;

class EnemyThiefMonkeyItem : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Start() override;

    void Drop(EnemyThiefMonkey* owner, engine::Vector2 position, engine::Vector2 impulse);
    void ReturnBag();

    bool dropped() const { return _dropped; }
    engine::GameObject* droppedObj() const { return _droppedObj.Get(); }

private:
    bool _dropped = false;
    engine::Ref<engine::GameObject> _droppedObj;
    std::string _itemPrefab;
};
