/*
 * Makes at most one physics joint per enabling and ends it on disabling or destruction. Start,
 * later enablings and every fixed update lead to Connect, which gives up quietly while the system
 * or a body is missing, so FixedUpdate serves as the retry.
 */
#include "engine/physics/hinge_joint_2d.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system_2d.h"

namespace engine {

void HingeJoint2D::Serialize(Archive& ar) {
    ar("_connectedBody", _connectedBody);
    ar("_anchor", _anchor);
    ar("_enableCollision", _enableCollision);
}

bool HingeJoint2D::isConnected() const {
    const PhysicsSystem2D* system = PhysicsSystem2D::Of(world());
    return system != nullptr && system->physics().IsValid(_joint);
}

// The first joint waits for Start, so that fields set after AddComponent count.
void HingeJoint2D::OnEnable() {
    _made = false;
    if (_started) Connect();
}
void HingeJoint2D::Start() {
    _started = true;
    Connect();
}
void HingeJoint2D::FixedUpdate() { Connect(); }
void HingeJoint2D::OnDisable() { Disconnect(); }
void HingeJoint2D::OnDestroy() { Disconnect(); }

void HingeJoint2D::Connect() {
    // Made once per enabling: a joint ended with a body is not remade to the world.
    if (_made) return;
    PhysicsSystem2D* system = PhysicsSystem2D::Of(world());
    const Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
    if (system == nullptr || body == nullptr || !body->hasBody()) return;
    BodyId connected;
    if (const Rigidbody2D* other = _connectedBody.Get()) {
        // Waits for the other body: going on with the default id would hinge to the world instead.
        if (!other->hasBody()) return;
        connected = other->bodyId();
    }
    // The anchor is local, the joint takes world space: an unturned, unscaled object at (1, 0)
    // with anchor (-1, 0) pivots at the origin.
    const Vector3 anchor = transform().TransformPoint({_anchor.x, _anchor.y, 0.0f});
    _joint = system->physics().CreateHingeJoint(body->bodyId(), connected, {anchor.x, anchor.y}, _enableCollision);
    // Stays false when no joint came back, so the next fixed update tries again.
    _made = _joint.valid();
}

void HingeJoint2D::Disconnect() {
    if (PhysicsSystem2D* system = PhysicsSystem2D::Of(world())) system->physics().DestroyJoint(_joint);
    _joint = {};
}

}  // namespace engine
