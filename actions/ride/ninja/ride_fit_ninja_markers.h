// The ninja run's small scene components: the judging triggers (the player's
// body only), the markers on the hero's sword and leap colliders, the leap's
// field points, the receiver of the hero's animation events, and the markers the
// run's enemies put on the damage they cause.
#pragma once

#include "actions/ride/ride_fit_evaluator.h"
#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
}
class RideFitNinjaHero;

class RideFitNinjaFitEvaluator final : public RideFitEvaluator {
public:
    void OnCreate() override { SetOnlyPlayerBody(true); }
};

// On the hero's sword collider.
class RideFitNinjaHeroAttackCollision final : public engine::Component {
public:
    RideFitNinjaHero* owner() const;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<RideFitNinjaHero> _owner;
};

// On the hero's collider that meets the leap start points.
class RideFitNinjaHeroAutoJumpCollision final : public engine::Component {
public:
    RideFitNinjaHero* owner() const;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<RideFitNinjaHero> _owner;
};

class RideFitNinjaAutoJumpGoalPoint final : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
};

// A field trigger: the hero's leap collider entering it starts a leap to the goal
// point, with its apex jumpTop above the start.
class RideFitNinjaAutoJumpStartPoint final : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    engine::GameObject* goalPoint() const { return _goalPoint.Get(); }
    float jumpTop() const { return _jumpTop; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::GameObject> _goalPoint;
    float _jumpTop = 0.0f;
};

// On the hero's animated object: the strikes' events switch the sword.
class RideFitNinjaHeroAnimEvent final : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<RideFitNinjaHero> _owner;
};

// The user data of the damage the run's foot soldiers and boss cause.
class RideFitNinjaZakoCollision final : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
};
class RideFitNinjaBossCollision final : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
};
