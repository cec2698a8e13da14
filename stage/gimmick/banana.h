// A banana on the field: the player's body running into it (while not already
// stumbling) loses up to 4 coins (4 fly out for show), trips the player through the
// hub and tells its owner; the banana then spins along its flight path until it
// lands again. Dropped from a bag it spins until it lands (OnFieldCollision).
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
class PathTween;
}  // namespace engine
class IBananaOwner;

class Banana : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    enum class State : int { Drop = 0, OnField = 1, Stumble = 2 };

    // Remembers the owner (a component) and spins until the banana lands.
    void Drop(IBananaOwner* owner);
    void OnFieldCollision();
    State state() const { return _state; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::Component> _owner;
    State _state = State::OnField;
    engine::Ref<engine::PathTween> _glidePath;
    int _lostCoinNum = 4;           // coins lost (and thrown out) per hit
    float _spinDegPerFrame = 8.0f;  // turn while flying
    engine::rx::Subscription _onField;
};
