// The owl: waits until Pom comes within _startDistance, then flies a circle about
// the point where it waited, its angle tied to Pom's x so that it is at
// _contactAngle when Pom reaches the contact x (_contactOffsetX left of the owl).
// Owls of one group number (≥ 0) under one parent stop together: a Done on one is
// passed to the others. Its animation reports its logical states through
// EnemyOwlStateBehaviour markers.
#pragma once

#include <string>
#include <vector>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/audio/sound_handle.h"
#include "engine/core/routine.h"

class EnemyOwlParam {
public:
    void Serialize(engine::Archive& ar);
    float _startDistance = 0.0f;
    float _contactOffsetX = 0.0f;
    float _contactAngle = 0.0f;  // degrees
    float _circularMotionRadius = 0.0f;
    float _circularMotionSpeed = 0.0f;  // degrees per unit of Pom's travel
    bool _isClockwise = false;

    // The angle on the circle (degrees, the remainder taking the dividend's sign)
    // when Pom is d units left of the contact x.
    float AngleAt(float d) const;
};

class EnemyOwl : public RosterFieldEnemy {
public:
    enum class State : int { Initalize = 0, Standby = 1, Moving = 2, Done = 3 };

    EnemyOwl() : RosterFieldEnemy("EnemyOwl") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void OnDisable() override;

    State AnimationState() const { return _state; }
    void SetAnimationState(State state);
    int groupNumber() const { return _groupNumber; }
    void SetGroupNumber(int group) { _groupNumber = group; }
    // Tuning set from code, before the owl's first frame; not owned.
    void SetParam(const EnemyOwlParam* param) { _param = param; }

    bool isDone() const { return _isDone; }
    const std::vector<engine::Ref<EnemyOwl>>& siblings() const { return _siblingsList; }
    const engine::SoundHandle& soundWalk() const { return _soundWalk; }
    engine::Vector3 circleCentre() const { return _centre; }

protected:
    void OnRelocate() override;

private:
    void OnSetAnimationState(State state);
    void BeginState(State previous);
    void FindSiblings();
    engine::Routine IdleRoutine();
    engine::Routine MovingRoutine();

    std::string _paramPath;
    const EnemyOwlParam* _param = nullptr;
    State _state = State::Initalize;
    engine::RoutineHandle _activeCoroutine;
    bool _isDone = false;
    int _groupNumber = -1;
    engine::SoundHandle _soundWalk;
    std::vector<engine::Ref<EnemyOwl>> _siblingsList;
    engine::Vector3 _centre;
    bool _started = false;
    State _pendingPrevious = State::Initalize;  // the state before one reported ahead of the first frame
};

// Marks a state of the owl's animation with the logical state it reports.
class EnemyOwlStateBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice& state) override;
    void Serialize(engine::Archive& ar) { ar("_newState", _newState); }

private:
    EnemyOwl::State _newState = EnemyOwl::State::Initalize;
};
