// Gives a 2D body its own gravity on its own clock: the body's engine gravity is
// off and its fall is computed from where it last stood on the field, with the
// physics step's time scaled by timeScale (0.5: a quarter of the fall in the same time).
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine

class GravityTimeScaler : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    float timeScale() const { return _timeScale; }
    void set_timeScale(float scale) { _timeScale = scale; }
    engine::Vector3 lastOnField() const { return _lastOnField; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { OnContact(collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { OnContact(collision); }
    void Serialize(engine::Archive&) {}

private:
    void OnContact(const engine::Collision2D& collision);

    engine::Vector3 _lastOnField;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    float _deltaTime = 0.0f;
    float _timeScale = 1.0f;
    bool _started = false;
};
