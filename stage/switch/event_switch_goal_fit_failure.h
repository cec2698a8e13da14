// Where a failed goal fit sends the player into its automatic jump: the first entry
// of the player's body reports the failure kind and the jump point's x on the hub.
// Fires once per stage.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/event/game_event_dispatcher.h"

namespace engine {
class Archive;
}

class EventSwitchGoalFitFailure : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Serialize(engine::Archive& ar);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool enable() const { return _enable; }

private:
    GameEventDispatcher::GoalFitFailureType _failureType = GameEventDispatcher::GoalFitFailureType::Hit;
    engine::Ref<engine::GameObject> _autoJumpPoint;
    bool _enable = true;
};
