// A fish thrown by the throw cat: flies left at its cat's _throwSpeed and goes
// back to its pool when it touches Pom (any contact hurts), the field, or falls
// 8 units behind Pom. It flies on after its cat is beaten.
#pragma once

#include "enemies/damage/enemy_collision.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "foundation/pool/poolable.h"

class EnemyThrowCat;

class EnemyThrowCatFish : public PoolableBehaviour, public engine::IPhysicsCallbacks2D {
public:
    void Serialize(engine::Archive& ar);
    void OnCreate() override;
    void Update() override;

    // Launches a rented fish from its owner.
    void Throw(EnemyThrowCat* owner);
    void OnHit(const EnemyCollision::Result& result);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool throwed() const { return _throwed; }
    EnemyThrowCat* owner() const { return _owner.Get(); }

protected:
    void OnRent() override;
    void OnReturn() override;

private:
    engine::Ref<EnemyThrowCat> _owner;
    bool _throwed = false;
    engine::Ref<EnemyCollision> _enemyCollision;
    // The owner's speed, kept for a fish whose owner is gone.
    float _speed = 0.0f;
};
