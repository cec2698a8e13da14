// The throw cat: stands on the field and, once Pom is within its begin length,
// steps through its throw pattern every _throwInterval: a throw from standing, a
// throw from the top of a jump, or a pause. Its fish come from a pool.
#pragma once

#include <vector>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"

class PoolableComponent;

class EnemyThrowCatParam {
public:
    enum class ThrowPattern : int { NotThrow = 0, StandThrow = 1, JumpThrow = 2 };

    void Serialize(engine::Archive& ar);
    float throwBeginLength() const { return _throwBeginLengthCustom ? _throwBeginLength : 8.0f; }

    engine::AnimationCurve _jumpHeightCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _jumpMaxHeight = 0.0f;
    float _jumpMaxTime = 0.0f;
    bool _throwBeginLengthCustom = false;
    float _throwBeginLength = 8.0f;
    float _throwInterval = 0.0f;
    float _throwSpeed = 0.0f;
    std::vector<ThrowPattern> _throwPatterns;
};

class EnemyThrowCat : public RosterFieldEnemy {
public:
    enum class State : int { Wait = 0, Stand = 1, StandThrow = 2, Jump = 3, JumpThrow = 4, Fall = 5, Win = 6, Down = 7 };

    EnemyThrowCat() : RosterFieldEnemy("EnemyThrowCat") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    // Its fish has downed Pom.
    void OnDownPlayer();

    const EnemyThrowCatParam* param() const { return _param; }
    State state() const { return _state; }
    int throwPatternID() const { return _throwPatternID; }
    PoolableComponent* throwFishPool() const { return _throwFishPool.Get(); }
    engine::Animator* throwCatAnimator() const { return _throwCatAnimator.Get(); }
    // Tuning set from code, before the cat's first frame; not owned.
    void SetParam(const EnemyThrowCatParam* param) { _param = param; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnRelocate() override;

private:
    void UpdateHeight();
    void ThrowFish();
    void PlayBoth(const char* state);
    bool CatIn(const char* state) const;

    engine::Vector3 _initLocalPos;
    engine::Vector3 _fishBoneRootInitialLocalPos;
    State _state = State::Wait;
    float _elapsedTime = 0.0f;
    int _throwPatternID = 0;
    std::string _paramPath;
    const EnemyThrowCatParam* _param = nullptr;
    engine::Ref<engine::Animator> _throwCatAnimator;
    engine::Ref<engine::Animator> _fishBoneAnimator;
    engine::Ref<engine::GameObject> _fishBoneRootTransform;
    engine::Ref<PoolableComponent> _throwFishPool;
};
