// A puddle: inMizutamari turns true only once the player's body stands on the
// ground inside it (a jump across never sets it), false when the body leaves.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
}
class GameEventDispatcher;
class IStagePlayer;

class Mizutamari : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    enum class State : int { None = 0, CheckLanding = 1 };

    State state() const { return _state; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive&) {}

private:
    void SetFlag(GameEventDispatcher* hub, bool in);

    State _state = State::None;
    // The stage's player, for the length of one landing check; the stage manager outlives it.
    IStagePlayer* _player = nullptr;
};
