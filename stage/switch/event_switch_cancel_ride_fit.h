// A trigger area that ends the player's ride when the player's body enters it.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
}

class EventSwitchCancelRideFit : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Serialize(engine::Archive&) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
