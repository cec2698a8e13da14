// A pond: the player's body entering its box trigger sets the hub's inPond and
// raises a damage event of type Ike with amount 0; leaving clears inPond.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class BoxCollider2D;
class CircleCollider2D;
}  // namespace engine

class Pond : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    // True when the whole circle lies strictly inside the pond's box.
    bool IsTouching(const engine::CircleCollider2D& circle) const;

    void OnCreate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive&) {}

private:
    engine::Ref<engine::BoxCollider2D> _boxCollider2D;
};
