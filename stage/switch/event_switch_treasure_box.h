// A treasure box: counted in the stage's total before its first frame, spinning
// until the player's body touches it; then it reports itself on the hub, swaps its
// model, idle effect and shadow for the get effect and takes no further contact.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine
class BasicMarukageBehavior;

class EventSwitchTreasureBox : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool taken() const { return _taken; }
    float curRotDeg() const { return _curRotDeg; }
    // One spin step: wrapped once below 360 when it reaches 360.
    void Spin(float deltaTime);

private:
    float _rotSpdDeg = 0.0f;
    float _curRotDeg = 0.0f;
    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::GameObject> _idleEffect;
    engine::Ref<engine::GameObject> _getEffect;
    engine::Ref<BasicMarukageBehavior> _marukage;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    int _activeBoxIdx = 0;
    bool _taken = false;
};
