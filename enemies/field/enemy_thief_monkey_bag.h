// The thief monkey's bag of loot: carried, it drops the items laid along the
// route as it passes them; dropped, it falls, and on landing spills its loot.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine
class EnemyThiefMonkey;
class EnemyThiefMonkeyItem;

class EnemyThiefMonkeyBag : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;

    void CarryBag(EnemyThiefMonkey* owner);
    void DropBag();
    // The dropped bag has landed on the field.
    void OnFieldCollision();

    bool carried() const { return _carried; }
    engine::GameObject* bagModel() const { return _bagModel.Get(); }
    engine::Vector2 awayedDropVec() const { return _awayedDropVec; }
    engine::Vector2 awayedDropAddVec() const { return _awayedDropAddVec; }

private:
    engine::Ref<EnemyThiefMonkey> _owner;
    engine::Ref<engine::GameObject> _bagParentTrans;
    engine::Ref<engine::Rigidbody2D> _bagBody;
    engine::Ref<engine::GameObject> _bagModel;
    engine::Vector2 _bagDropVec{4.0f, 2.0f};
    std::vector<engine::Ref<EnemyThiefMonkeyItem>> _carryDropItems;
    engine::Vector2 _carryDropVec{2.0f, 4.0f};
    std::vector<engine::Ref<EnemyThiefMonkeyItem>> _awayedDropItems;
    engine::Vector2 _awayedDropVec{2.0f, 1.0f};
    engine::Vector2 _awayedDropAddVec{0.5f, 0.5f};
    bool _carried = true;
    bool _landed = false;
};
