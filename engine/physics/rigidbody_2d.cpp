/*
 * Keeps the body's settings in _def and a few override fields, and mirrors them onto a native body
 * once there is one. Most setters store the value first and then pass it on if Native() finds a
 * live body; getters of simulated state ask the body and fall back to the stored value or the
 * transform. Attaching counts the component, enabling adds the body, disabling deactivates it and
 * destroying removes it.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system_2d.h"

namespace engine {

// Looked up again on each call, so a system that has gone or a body id that is no longer valid
// gives null instead of a stale pointer.
PhysicsWorld2D* Rigidbody2D::Native() const {
    PhysicsSystem2D* s = _system.Get();
    if (s == nullptr || !s->physics().IsValid(_body)) return nullptr;
    return &s->physics();
}

bool Rigidbody2D::hasBody() const { return Native() != nullptr; }

Rigidbody2D::~Rigidbody2D() {
    // Gives back the count taken in OnAttach. It goes through _countedBy because _system is set
    // only on enabling, and a component that was never enabled has been counted too.
    if (PhysicsSystem2D* s = _countedBy.Get()) s->CountComponent(-1, 0);
}

void Rigidbody2D::OnAttach() {
    transform().Watch();
    PhysicsSystem2D* s = PhysicsSystem2D::Install(world());
    _countedBy = Ref<PhysicsSystem2D>(s);
    s->CountComponent(+1, 0);
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem2D* s = PhysicsSystem2D::Install(world());
    _system = Ref<PhysicsSystem2D>(s);
    s->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // The body is only deactivated here; its id stays in _body until OnDestroy.
    if (PhysicsSystem2D* s = _system.Get()) s->DeactivateBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsSystem2D* s = _system.Get()) s->RemoveBody(*this);
    // Forgets the id so that it does not outlive the removed body.
    _body = {};
}

BodyType2D Rigidbody2D::bodyType() const { return _def.type; }

void Rigidbody2D::SetBodyType(BodyType2D type) {
    _def.type = type;
    if (PhysicsWorld2D* w = Native()) w->SetBodyType(_body, type);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    // An unchanged value stops here, so the pairs are not ended a second time.
    if (_def.simulated == simulated) return;
    _def.simulated = simulated;
    PhysicsSystem2D* s = _system.Get();
    // While the component is inactive only the stored setting changes; passing true on would start
    // simulating the body of an inactive object.
    if (s == nullptr || !s->physics().IsValid(_body) || !isActiveAndEnabled()) return;
    // The pairs are ended first, while the body is still simulated.
    if (!simulated) s->EndPairsOfBody(*this);
    s->physics().SetSimulated(_body, simulated);
}

Vector2 Rigidbody2D::position() const {
    if (PhysicsWorld2D* w = Native()) return w->pose(_body).position;
    return PhysicsSystem2D::PoseOf(transform()).position;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    // SetPose takes a whole pose, so the current angle is read back to leave the rotation alone.
    // Without a body the call does nothing, as no position is stored in the settings.
    if (PhysicsWorld2D* w = Native()) w->SetPose(_body, {p, w->pose(_body).angle});
}

float Rigidbody2D::rotation() const {
    if (PhysicsWorld2D* w = Native()) return w->pose(_body).angle;
    return PhysicsSystem2D::PoseOf(transform()).angle;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (PhysicsWorld2D* w = Native()) w->SetPose(_body, {w->pose(_body).position, degrees});
}

Vector2 Rigidbody2D::velocity() const {
    if (PhysicsWorld2D* w = Native()) return w->velocity(_body);
    // The last value set, not a speed the simulation reached.
    return _def.velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    _def.velocity = v;
    if (PhysicsWorld2D* w = Native()) w->SetVelocity(_body, v);
}

float Rigidbody2D::angularVelocity() const {
    if (PhysicsWorld2D* w = Native()) return w->angularVelocity(_body);
    return _def.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    _def.angularVelocity = degPerSecond;
    if (PhysicsWorld2D* w = Native()) w->SetAngularVelocity(_body, degPerSecond);
}

float Rigidbody2D::gravityScale() const { return _def.gravityScale; }

void Rigidbody2D::SetGravityScale(float scale) {
    _def.gravityScale = scale;
    if (PhysicsWorld2D* w = Native()) w->SetGravityScale(_body, scale);
}

float Rigidbody2D::drag() const { return _def.linearDrag; }

void Rigidbody2D::SetDrag(float drag) {
    _def.linearDrag = drag;
    if (PhysicsWorld2D* w = Native()) w->SetLinearDrag(_body, drag);
}

float Rigidbody2D::angularDrag() const { return _def.angularDrag; }

void Rigidbody2D::SetAngularDrag(float drag) {
    _def.angularDrag = drag;
    if (PhysicsWorld2D* w = Native()) w->SetAngularDrag(_body, drag);
}

float Rigidbody2D::mass() const {
    if (PhysicsWorld2D* w = Native()) return w->mass(_body);
    // Zero means the mass is not known yet: nothing was set, and there is no body to derive it
    // from. The initial value of _mass is not reported.
    return _massOverride ? _mass : 0.0f;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(mass > 0.0f)) return;
    _massOverride = true;
    _mass = mass;
    if (PhysicsWorld2D* w = Native()) w->SetMass(_body, mass);
}

Vector2 Rigidbody2D::centerOfMass() const {
    if (PhysicsWorld2D* w = Native()) return w->localCenterOfMass(_body);
    return _center;
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
    // Kept beside the value because no centre could itself mean that none was set.
    _centerOverride = true;
    _center = local;
    if (PhysicsWorld2D* w = Native()) w->SetLocalCenterOfMass(_body, local);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (PhysicsWorld2D* w = Native()) return w->worldCenterOfMass(_body);
    return PhysicsSystem2D::PoseOf(transform()).position + _center;
}

void Rigidbody2D::SetConstraints(BodyConstraints2D c) {
    _def.constraints = c;
    if (PhysicsWorld2D* w = Native()) w->SetConstraints(_body, c);
}

bool Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    PhysicsWorld2D* w = Native();
    // A body that exists but is not simulated is refused as well, and the caller gets false.
    if (w == nullptr || !w->isSimulated(_body)) return false;
    return mode == ForceMode2D::Force ? w->ApplyForce(_body, force) : w->ApplyImpulse(_body, force);
}

bool Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    PhysicsWorld2D* w = Native();
    if (w == nullptr || !w->isSimulated(_body)) return false;
    return mode == ForceMode2D::Force ? w->ApplyForceAtPoint(_body, force, worldPoint)
                                      : w->ApplyImpulseAtPoint(_body, force, worldPoint);
}

// With a fixed step of 0.02 s, an impulse of 2 becomes a torque of 100, which over that step adds
// up to 2 again. AddForce needs no such conversion because the world has a separate impulse call.
bool Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    PhysicsWorld2D* w = Native();
    if (w == nullptr || !w->isSimulated(_body)) return false;
    // A torque acts over the next step only: spread an angular impulse over one fixed step.
    if (mode == ForceMode2D::Impulse) torque /= world().clock().fixedDeltaTime();
    return w->ApplyTorque(_body, torque);
}

bool Rigidbody2D::MovePosition(Vector2 target) {
    PhysicsWorld2D* w = Native();
    // Unlike the force calls, this does not test for simulation first; with a live body the
    // world's own answer is returned.
    return w != nullptr && w->MovePosition(_body, target);
}

}  // namespace engine
