// A coin box broken by the player's tackle: its collider is a trigger only while
// the player tackles. Broken, it credits its coins at once, hops away and hides,
// and throws copies of its base coin out for show.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class Collider2D;
}  // namespace engine
class BoxParamObj;
class IBoxAttackStatus;

class Box : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool broken() const { return _broken; }
    // The thrown copies (hidden once landed); they stay until the scene goes.
    const std::vector<engine::Ref<engine::GameObject>>& thrownCoins() const { return _thrownCoins; }

private:
    void Hop();
    void Explosion();
    void ThrowCoin(const BoxParamObj& p, engine::GameObject& baseCoin);

    const BoxParamObj* _Param = nullptr;
    engine::Ref<engine::GameObject> _baseCoin;
    engine::Ref<engine::Component> _attackStatusOwner;
    IBoxAttackStatus* _attackStatus = nullptr;
    engine::Ref<engine::Collider2D> _collider;
    bool _broken = false;
    std::vector<engine::Ref<engine::GameObject>> _thrownCoins;
};
