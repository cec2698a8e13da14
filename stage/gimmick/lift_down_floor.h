// Floors that move once the player comes near: LiftDownFloor sinks (a body driven
// down) and LiftUpFloor rises (its transform moved each physics step) by a fixed
// length, at a speed scaled by the player's move-speed ratio, carrying a player who
// stands on them. Relocate returns them to their first state. An Animator beside a
// floor follows its state through the integer "StateID" (0 waits, 1 moves, 2 stopped).
#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine

// Sets the player's world y to the floor's while a contact shows the player on top.
void HoldPlayerOnFloor(const engine::Collision2D& collision, const engine::Transform& floor);
// The same for a player standing on the floor without a contact: the run keeps Pom a
// hair above the ground it found, so a floor moving away would never touch him.
// True when Pom stands on the floor's top (within a small height) and was moved.
bool HoldLandedPlayerOnFloor(const engine::Transform& floor);

class LiftDownFloor : public engine::Component, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    enum class State : int { Wait = 0, Lifting = 1, Lifted = 2 };

    void Relocate() override;
    State state() const { return _state; }
    float liftLength() const { return _liftLength; }
    engine::Vector3 initLocalPos() const { return _initLocalPos; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { OnContact(c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { OnContact(c); }
    void Serialize(engine::Archive& ar);

private:
    void OnContact(const engine::Collision2D& c);

    bool _initFlag = false;
    engine::Vector3 _initLocalPos;
    engine::Ref<engine::Rigidbody2D> _rigidBody2D;
    State _state = State::Wait;
    float _liftBeginLength = 4.0f;
    float _liftSpeed = 1.0f;
    float _liftLength = 3.0f;
    bool _isGizmo = true;
    engine::Vector3 _size{2.0f, 0.25f, 1.0f};
    engine::Color _gizmoColor{1.0f, 0.0f, 0.0f, 1.0f};
};

class LiftUpFloor : public engine::Component, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    enum class State : int { Wait = 0, Lifting = 1, Lifted = 2 };

    void Relocate() override;
    State state() const { return _state; }
    engine::Vector3 initLocalPos() const { return _initLocalPos; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { OnContact(c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { OnContact(c); }
    void Serialize(engine::Archive& ar);

private:
    void OnContact(const engine::Collision2D& c);

    bool _initFlag = false;
    engine::Vector3 _initLocalPos;
    State _state = State::Wait;
    float _liftBeginLength = 4.0f;
    float _liftSpeed = 1.0f;
    float _liftLength = 3.0f;
    bool _isGizmo = true;
    engine::Vector3 _size{2.0f, 0.25f, 1.0f};
    engine::Color _gizmoColor{0.0f, 0.0f, 1.0f, 1.0f};
};

// A floor that falls under gravity once the player stands on it, and stops after a fixed drop.
class DropFloor : public engine::Component, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    void Relocate() override;
    bool isDropped() const { return _isDropped; }
    bool isFalling() const { return _falling; }
    engine::Vector3 initLocalPos() const { return _initLocalPos; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { OnContact(c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { OnContact(c); }
    void Serialize(engine::Archive& ar);

private:
    void OnContact(const engine::Collision2D& c);

    bool _initFlag = false;
    engine::Vector3 _initLocalPos;
    engine::Ref<engine::Rigidbody2D> _rigidBody2D;
    bool _isDropped = false;
    bool _falling = false;
    float _dropLength = 3.0f;
    bool _isGizmo = true;
    engine::Vector3 _size{2.0f, 0.5f, 1.0f};
    engine::Color _gizmoColor{0.0f, 0.0f, 0.0f, 1.0f};
};
