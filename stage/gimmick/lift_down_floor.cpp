/*
 * Runs three floors as small state machines around a start position recorded in Start. The sinking
 * and rising floors wait for a range test by the stage manager, while the drop floor waits for the
 * player to stand on it. A moving floor pulls the player along from contacts and also from a check
 * of the feet, and it ends clamped to its exact travel length. Relocate puts back both the
 * position and the state, so a floor can run again.
 */
#include "stage/gimmick/lift_down_floor.h"

#include <cmath>

#include "common/i_player_collision.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/manager/stage_manager.h"

namespace {
// Checks IsAlive before asking for the instance; callers must handle null.
StageManager* Manager() { return StageManager::IsAlive() ? StageManager::Instance() : nullptr; }

// Without a manager the ratio is 1, which leaves a floor's own speed unchanged.
float PlayerMoveSpdRatio() {
    const StageManager* m = Manager();
    return m != nullptr ? m->playerMoveSpdRatio() : 1.0f;
}

// Without a manager nothing counts as in range, so the sinking and rising floors stay waiting.
bool InRange(float x, float range) {
    const StageManager* m = Manager();
    return m != nullptr && m->IsInsideOfRightRange(x, range);
}

// Clears the velocity as well as setting the constraints, so no speed from the last move is left
// for when the constraints are next loosened.
void Freeze(engine::Rigidbody2D* body, engine::BodyConstraints2D c) {
    if (body == nullptr) return;
    body->SetConstraints(c);
    body->SetVelocity({});
}

// A floor's state for its animator, whose states carry the floor's look: 0 waits,
// 1 moves, 2 has stopped.
void ShowState(const engine::Component& floor, int state) {
    if (engine::Animator* a = floor.GetComponent<engine::Animator>()) a->SetInteger("StateID", state);
}

// The quoted names are the keys of the stored fields, so renaming one cuts it off from existing
// data.
template <class Floor>
void SerializeLift(engine::Archive& ar, float& begin, float& speed, float& length, bool& gizmo, engine::Vector3& size,
                   engine::Color& color) {
    ar("_liftBeginLength", begin);
    ar("_liftSpeed", speed);
    ar("_liftLength", length);
    ar("_isGizmo", gizmo);
    ar("_size", size);
    ar("_gizmoColor", color);
}
}  // namespace

// Uses the floor's own position as the height of its top, so a floor's origin must lie on its
// upper surface.
void HoldPlayerOnFloor(const engine::Collision2D& collision, const engine::Transform& floor) {
    if (!IsPlayerBodyCollision(collision.collider)) return;
    bool onTop = false;
    // Seen from the floor, a player on top gives a normal pointing down, hence the negative test.
    // One such contact is enough; side contacts with y = 0 do not count.
    for (const engine::ContactPoint2D& p : collision.contacts) onTop = onTop || p.normal.y < 0.0f;
    if (!onTop) return;
    StageManager* m = Manager();
    IStagePlayer* player = m != nullptr ? m->player() : nullptr;
    if (player == nullptr) return;
    const engine::Vector3 pos = player->position();
    player->SetPosition({pos.x, floor.position().y});
}

// Takes the width from the box collider but the height from the floor's origin. With the top at 2,
// feet between 1.85 and 2.15 are put at 2, while feet at 2.3 count as being in the air. A player
// who is not landing is left alone, so a jump off the floor is not pulled back.
bool HoldLandedPlayerOnFloor(const engine::Transform& floor) {
    // How far above the floor's top a landed Pom may hover and still count as standing on it.
    constexpr float kStandTolerance = 0.15f;
    StageManager* m = Manager();
    IStagePlayer* player = m != nullptr ? m->player() : nullptr;
    const auto* box = floor.gameObject().GetComponent<engine::BoxCollider2D>();
    if (player == nullptr || box == nullptr || !player->isLanding()) return false;
    const engine::Aabb2D b = box->bounds();
    const engine::Vector3 foot = player->footPos();
    const float top = floor.position().y;
    if (foot.x < b.min.x || foot.x > b.max.x || foot.y < top - kStandTolerance || foot.y > top + kStandTolerance) {
        return false;
    }
    const engine::Vector3 pos = player->position();
    player->SetPosition({pos.x, top});
    return true;
}

// ---------------------------------------------------------------- sinking floor

void LiftDownFloor::Serialize(engine::Archive& ar) {
    SerializeLift<LiftDownFloor>(ar, _liftBeginLength, _liftSpeed, _liftLength, _isGizmo, _size, _gizmoColor);
}

// The position is recorded before Relocate, which restores it and sets the waiting state.
void LiftDownFloor::Start() {
    _initLocalPos = transform().localPosition();
    _rigidBody2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    _initFlag = true;
    Relocate();
}

void LiftDownFloor::Relocate() {
    // A call before Start would move the floor to a start position not yet recorded.
    if (!_initFlag) return;
    transform().SetLocalPosition(_initLocalPos);
    Freeze(_rigidBody2D.Get(), engine::BodyConstraints2D::FreezeAll);
    _state = State::Wait;
    ShowState(*this, static_cast<int>(_state));
}

// A floor that comes into range goes straight on to the moving part in the same frame.
void LiftDownFloor::Update() {
    if (_state == State::Wait) {
        if (!InRange(transform().position().x, _liftBeginLength)) return;
        // Frees y before the velocity is set below; with everything frozen the body could not
        // sink.
        if (engine::Rigidbody2D* body = _rigidBody2D.Get())
            body->SetConstraints(engine::BodyConstraints2D::FreezeXAndRotation);
        _state = State::Lifting;
        ShowState(*this, static_cast<int>(_state));
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " sinks");
    }
    if (_state != State::Lifting) return;
    // Set anew each frame, so a changed ratio takes effect at once and gravity does not build up
    // speed. Speed 1 at ratio 1.5 sinks 1.5 units per second.
    if (engine::Rigidbody2D* body = _rigidBody2D.Get()) body->SetVelocity({0.0f, -_liftSpeed * PlayerMoveSpdRatio()});
    HoldLandedPlayerOnFloor(transform());
    // A frame can overshoot, so the end is set exactly: from 0 with length 3, a floor found at
    // -3.04 goes back to -3 and is frozen there.
    if (std::fabs(transform().localPosition().y - _initLocalPos.y) > _liftLength) {
        engine::Vector3 p = transform().localPosition();
        p.y = _initLocalPos.y - _liftLength;
        transform().SetLocalPosition(p);
        Freeze(_rigidBody2D.Get(), engine::BodyConstraints2D::FreezeAll);
        _state = State::Lifted;
        ShowState(*this, static_cast<int>(_state));
    }
}

// Waiting and stopped floors leave the player to ordinary collision.
void LiftDownFloor::OnContact(const engine::Collision2D& c) {
    if (_state == State::Lifting) HoldPlayerOnFloor(c, transform());
}

// ---------------------------------------------------------------- rising floor

void LiftUpFloor::Serialize(engine::Archive& ar) {
    SerializeLift<LiftUpFloor>(ar, _liftBeginLength, _liftSpeed, _liftLength, _isGizmo, _size, _gizmoColor);
}

void LiftUpFloor::Start() {
    _initLocalPos = transform().localPosition();
    _initFlag = true;
    Relocate();
}

// There is no body to freeze here; the state alone stops the movement in FixedUpdate.
void LiftUpFloor::Relocate() {
    if (!_initFlag) return;
    transform().SetLocalPosition(_initLocalPos);
    _state = State::Wait;
    ShowState(*this, static_cast<int>(_state));
}

// Decides only when to start. The movement is left to FixedUpdate, so it advances with the physics
// steps.
void LiftUpFloor::Update() {
    if (_state != State::Wait || !InRange(transform().position().x, _liftBeginLength)) return;
    _state = State::Lifting;
    ShowState(*this, static_cast<int>(_state));
    if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " rises");
}

void LiftUpFloor::FixedUpdate() {
    if (_state != State::Lifting) return;
    engine::Vector3 p = transform().position();
    // Scaled by the step because the transform is moved directly: speed 1, a step of 0.02 and
    // ratio 1.5 add 0.03.
    p.y += _liftSpeed * world().clock().fixedDeltaTime() * PlayerMoveSpdRatio();
    transform().SetPosition(p);
    HoldLandedPlayerOnFloor(transform());
    // The step is made in world space, but the travel is measured in local space, against the
    // recorded local start.
    if (std::fabs(transform().localPosition().y - _initLocalPos.y) > _liftLength) {
        engine::Vector3 l = transform().localPosition();
        l.y = _initLocalPos.y + _liftLength;
        transform().SetLocalPosition(l);
        _state = State::Lifted;
        ShowState(*this, static_cast<int>(_state));
    }
}

void LiftUpFloor::OnContact(const engine::Collision2D& c) {
    if (_state == State::Lifting) HoldPlayerOnFloor(c, transform());
}

// ---------------------------------------------------------------- drop floor

void DropFloor::Serialize(engine::Archive& ar) {
    ar("_dropLength", _dropLength);
    ar("_isGizmo", _isGizmo);
    ar("_size", _size);
    ar("_gizmoColor", _gizmoColor);
}

void DropFloor::Start() {
    _initLocalPos = transform().localPosition();
    _rigidBody2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    _initFlag = true;
    Relocate();
}

// Both flags must be cleared: _isDropped blocks Update and contacts, and _falling would keep the
// next landing from freeing the body.
void DropFloor::Relocate() {
    if (!_initFlag) return;
    transform().SetLocalPosition(_initLocalPos);
    Freeze(_rigidBody2D.Get(), engine::BodyConstraints2D::FreezeAll);
    _isDropped = false;
    _falling = false;
    ShowState(*this, 0);
}

// Contacts and Update can both start the fall. Whichever comes first sets _falling, so the body is
// freed and the trace written once per drop.
void DropFloor::OnContact(const engine::Collision2D& c) {
    if (_isDropped || !IsPlayerBodyCollision(c.collider)) return;
    bool onTop = false;
    for (const engine::ContactPoint2D& p : c.contacts) onTop = onTop || p.normal.y < 0.0f;
    if (!onTop) return;
    if (!_falling) {
        if (engine::Rigidbody2D* body = _rigidBody2D.Get())
            body->SetConstraints(engine::BodyConstraints2D::FreezeXAndRotation);
        _falling = true;
        ShowState(*this, 1);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " drops");
    }
    HoldPlayerOnFloor(c, transform());
}

// No velocity is set here: once y is free, the body's own gravity makes the floor fall, and this
// method carries the player and watches the distance.
void DropFloor::Update() {
    if (_isDropped) return;
    if (!_falling) {
        // Pom standing on it starts the fall, as a contact from above does.
        if (HoldLandedPlayerOnFloor(transform())) {
            if (engine::Rigidbody2D* body = _rigidBody2D.Get()) {
                body->SetConstraints(engine::BodyConstraints2D::FreezeXAndRotation);
            }
            _falling = true;
            ShowState(*this, 1);
            if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " drops");
        }
    } else {
        HoldLandedPlayerOnFloor(transform());
    }
    // Signed, unlike the other floors, so being pushed upwards does not end the drop. From 5 with
    // length 3, a floor at 1.9 has fallen 3.1 and is set to 2.
    if (_initLocalPos.y - transform().localPosition().y > _dropLength) {
        engine::Vector3 p = transform().localPosition();
        p.y = _initLocalPos.y - _dropLength;
        transform().SetLocalPosition(p);
        Freeze(_rigidBody2D.Get(), engine::BodyConstraints2D::FreezeAll);
        _isDropped = true;
        ShowState(*this, 2);
    }
}
