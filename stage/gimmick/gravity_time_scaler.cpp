/*
 * Replaces the engine's fall with a formula. Physics steps add scaled time to a clock and place
 * the body at its last field position plus half g t squared, while an upward contact normal on a
 * field-tagged object moves that origin and zeroes the clock.
 */
#include "stage/gimmick/gravity_time_scaler.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {
bool IsFieldTag(const engine::GameObject* o) {
    return o != nullptr && (o->CompareTag("FieldCollision") || o->CompareTag("SpecialFieldCollision"));
}
}  // namespace

void GravityTimeScaler::Start() {
    _lastOnField = transform().position();
    _rigidbody2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetGravityScale(0.0f);
    _deltaTime = 0.0f;
    _timeScale = 1.0f;
    _started = true;
}

void GravityTimeScaler::FixedUpdate() {
    if (!_started) return;
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (body == nullptr) return;
    _deltaTime += world().clock().fixedDeltaTime() * _timeScale;
    const engine::PhysicsSystem2D* physics = engine::PhysicsSystem2D::Of(world());
    const float g = physics != nullptr ? physics->gravity().y : 0.0f;
    // The clock is already scaled: with gravity -10 and scale 0.5, one second gives t = 0.5 and a
    // drop of 1.25 instead of 5.
    body->MovePosition({_lastOnField.x, _lastOnField.y + 0.5f * g * _deltaTime * _deltaTime});
}

void GravityTimeScaler::OnContact(const engine::Collision2D& collision) {
    if (!IsFieldTag(collision.gameObject)) return;
    for (const engine::ContactPoint2D& c : collision.contacts) {
        if (c.normal.y > 0.0f) {
            _lastOnField = transform().position();
            _deltaTime = 0.0f;
            return;
        }
    }
}
