// A hit box that describes a player contact and publishes it; its listener runs
// DamageTester::Test itself.
#pragma once

#include "enemies/damage/damage_tester.h"
#include "enemies/damage/enemy_collision_tester.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/rx/subject.h"

namespace engine {
class Archive;
class Collider2D;
}  // namespace engine

class EnemyCollision : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    struct Result {
        // Both pointers are plain and own nothing; use them while handling the event rather than
        // keeping them.
        EnemyCollision* enemyCollision = nullptr;
        engine::Collider2D* playerCollision = nullptr;
        DamageTester::Target damageTarget;
    };

    EnemyCollisionTester::Attribute attribute = EnemyCollisionTester::Attribute::Normal;
    // Stomp line as a fraction from foot to head: foot 0, head 2 and 0.8 put it at 1.6.
    float stompRatioY = 0.8f;

    bool hitEnable() const { return _hitEnable; }
    void SetHitEnable(bool v) { _hitEnable = v; }
    engine::rx::Observable<Result> onHit() const { return _onHit.AsObservable(); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    // Read only when a contact begins, so enabling the box does not itself report a player already
    // inside it.
    bool _hitEnable = true;
    // Its bounds give the foot and head heights.
    engine::Ref<engine::Collider2D> _colliderForFoot;
    engine::rx::Subject<Result> _onHit;
};
