// GoalFTCamMoveEventSwitch: a trigger before the goal; anything entering it asks
// the camera to move to the goal point (the camera takes the first request only).
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
}

class GoalFTCamMoveEventSwitch : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Serialize(engine::Archive& ar);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::GameObject> _camTrgPos;
};
