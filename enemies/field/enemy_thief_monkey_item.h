// A piece of the thief monkey's loot: drops a copy of its template once per
// placement; bananas in the copy remember the monkey. The copy is built ahead,
// inactive, when the item starts and again when a dropped copy goes back, so
// that the drop in play builds nothing; the drop activates it as a new copy.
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
    // The inactive copy the next drop hands out; null before Start or after a drop.
    engine::GameObject* readyObj() const { return _readyObj.Get(); }

private:
    // Builds the next drop's copy, inactive, unless one is waiting.
    void MakeReady();

    bool _dropped = false;
    engine::Ref<engine::GameObject> _droppedObj;
    engine::Ref<engine::GameObject> _readyObj;
    std::string _itemPrefab;
};
