// The karakuri's bomb: frozen while carried, flashing once signed, exploding with
// its carrier, or thrown in an arc when its carrier is beaten (Mistake), spinning
// with Pom's pace until it explodes on the first thing it touches. As a thrown
// object it hurts another enemy it hits once, at its carrier's strength.
#pragma once

#include "enemies/base/enemy_object_collision.h"
#include "engine/anim/animator.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_callbacks_2d.h"

class EnemyKarakuri;

class EnemyKarakuriBomb : public EnemyObjectCollision, public engine::IPhysicsCallbacks2D {
public:
    enum class State : int { Normal = 0, Sign = 1, Explosion = 2, Mistake = 3 };
    // The physics layer a thrown bomb flies on.
    static constexpr int THROWN_LAYER = 11;

    void Serialize(engine::Archive& ar);
    void OnCreate() override;

    State AnimationState() const { return _state; }
    void SetAnimationState(State state);

    const MstEnemyData::Param* GetParentParam() const override;
    // An enemy has taken the bomb's hit: it explodes there, whichever side's
    // contact handler ran first.
    void SetHitObject(const engine::GameObject& object) override;
    // Shows the explosion, hides the bomb and sounds it; once per activation.
    void TryExplosion();
    // The launch velocity at elevation angle (degrees) from a through b under the
    // physics world's gravity; zero when b cannot be reached so.
    static engine::Vector3 CalculateVelocity(engine::Vector3 a, engine::Vector3 b, float angle);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    EnemyKarakuri* topScript() const;

private:
    void Throw();
    engine::Routine Spin();

    engine::Ref<EnemyKarakuri> _topScript;
    engine::Ref<engine::GameObject> _explosionEffect;
    engine::Ref<engine::Animator> _animator;
    State _state = State::Normal;
};
