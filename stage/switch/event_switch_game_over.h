// A pit: the player's body entering it downs the player (a fall off the field).
// It stays armed; the hub's down stream gives each observer only the first down.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
}

class EventSwitchGameOver : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Serialize(engine::Archive&) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
