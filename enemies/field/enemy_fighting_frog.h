// The fighting frog: idles until Pom comes within _startDistance, signs, then
// jumps with its spikes up (TogeUp) and comes down on the field; after each
// landing it waits _jumpIntervalSec and signs again. Its animation runs at Pom's
// pace, never slower than _speedRatioMin, and reports its logical states through
// EnemyFightingFrogStateBehaviour markers.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class CapsuleCollider2D;
}

class EnemyFightingFrogParam {
public:
    void Serialize(engine::Archive& ar);
    float _startDistance = 0.0f;
    float _jumpIntervalSec = 0.0f;
    float _jumpSignSec = 0.0f;
    engine::AnimationCurve _jumpCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    float _jumpHigh = 0.0f;
    float _jumpDuration = 0.0f;
    engine::AnimationCurve _fallingCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    float _speedRatioMin = 0.0f;
};

class EnemyFightingFrog : public RosterFieldEnemy {
public:
    enum class State : int {
        Initalize = 0,
        Standby = 1,
        JumpSign = 2,
        JumpUp = 3,
        JumpDown = 4,
        JumpLand = 5,
        Done = 6
    };

    EnemyFightingFrog() : RosterFieldEnemy("EnemyFightingFrog") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    State AnimationState() const { return _state; }
    void SetAnimationState(State state);
    float speedRatio() const;
    // Tuning set from code, before the frog's first frame; not owned.
    void SetParam(const EnemyFightingFrogParam* param) { _param = param; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void OnSetAnimationState(State state);
    void BeginState();
    void StartActive(engine::Routine routine);
    engine::Routine Approach();
    engine::Routine Interval();
    engine::Routine Jump();
    engine::Routine Fall();
    // Sweeps the capsule by move; true on landing.
    bool Sweep(engine::Vector2 move);
    engine::Animator* firstAnim() const;
    void Play(const char* state);

    std::string _paramPath;
    const EnemyFightingFrogParam* _param = nullptr;
    EnemyFightingFrogParam _zeroParam;
    State _state = State::Initalize;
    State _prevState = State::Initalize;
    engine::RoutineHandle _activeCoroutine;
    engine::Routine _preparedJump;  // made at Start, not yet started
    bool _isDone = false;
    engine::Ref<engine::CapsuleCollider2D> _fieldHitCollider;
    float _stompRatioYJumping = 0.8f;
    EnemyBase::FieldCollider _fieldCollider;
    float _stompRatioYBase = 0.8f;
    bool _started = false;
};

// Marks a state of the fighting frog's animation with the logical state it reports.
class EnemyFightingFrogStateBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice& state) override;
    void Serialize(engine::Archive& ar) { ar("_newState", _newState); }

private:
    EnemyFightingFrog::State _newState = EnemyFightingFrog::State::Initalize;
};
