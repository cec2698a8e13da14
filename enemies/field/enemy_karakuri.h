// The karakuri, a clockwork doll carrying a bomb: once Pom passes
// _walkStartDistance before its start it walks to meet Pom, its x tied to Pom's
// progress so that both reach the meeting point _walkHitDistance before the start
// together. On the way its bomb starts flashing and, far enough along, blows the
// doll up. Touching Pom explodes the bomb; beaten, its animation throws the bomb.
// Its animation reports its logical states through EnemyKarakuriStateBehaviour
// markers.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/audio/sound_handle.h"
#include "engine/core/routine.h"

class EnemyKarakuriBomb;

class EnemyKarakuriParam {
public:
    void Serialize(engine::Archive& ar) {
        ar("_walkStartDistance", _walkStartDistance);
        ar("_bombSignDistance", _bombSignDistance);
        ar("_walkHitDistance", _walkHitDistance);
        ar("_bombMyselfDistance", _bombMyselfDistance);
        ar("_bombMistakeDistance", _bombMistakeDistance);
        ar("_bombMistakeAngle", _bombMistakeAngle);
        ar("_bombMistakeRotation", _bombMistakeRotation);
    }
    float _walkStartDistance = 0.0f;
    float _bombSignDistance = 0.0f;
    float _walkHitDistance = 0.0f;
    float _bombMyselfDistance = 0.0f;
    float _bombMistakeDistance = 0.0f;
    float _bombMistakeAngle = 0.0f;     // degrees
    float _bombMistakeRotation = 0.0f;  // degrees per second
};

class EnemyKarakuri : public RosterFieldEnemy {
public:
    enum class State : int { Initalize = 0, Standby = 1, Move = 2, Done = 3 };

    EnemyKarakuri() : RosterFieldEnemy("EnemyKarakuri") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;

    State AnimationState() const { return _state; }
    void SetAnimationState(State state);
    // Its own bomb does not hit it.
    void OnTriggerEnterContact(engine::Collider2D& other) override;

    // Where a released bomb is thrown to, at which elevation, and its spin.
    engine::Vector3 GetMistakeThrowPoint() const;
    float GetMistakeThrowAngle() const;
    float GetMistakeThrowRotation() const;

    EnemyKarakuriBomb* bomb() const { return _Bomb.Get(); }
    const engine::SoundHandle& walkSound() const { return _soundWalk; }
    float myStartX() const { return _myStartX; }
    float targetStartX() const { return _targetStartX; }
    float hitScheduleX() const { return _hitScheduleX; }
    // Tuning set from code, before the karakuri's first frame; not owned.
    void SetParam(const EnemyKarakuriParam* param) { _param = param; }

protected:
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void OnSetAnimationState(State state);
    void BeginState();
    void StopActive();
    engine::Routine StandbyRoutine();
    engine::Routine WalkRoutine();

    std::string _paramPath;
    const EnemyKarakuriParam* _param = nullptr;
    State _state = State::Initalize;
    engine::RoutineHandle _activeCoroutine;
    bool _isDone = false;
    engine::Ref<EnemyKarakuriBomb> _Bomb;
    engine::SoundHandle _soundWalk;
    float _hitScheduleX = 0.0f;
    float _targetStartX = 0.0f;
    float _myStartX = 0.0f;
    bool _started = false;
};

// Marks a state of the karakuri's animation with the logical state it reports.
class EnemyKarakuriStateBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice& state) override;
    void Serialize(engine::Archive& ar) { ar("_newState", _newState); }

private:
    EnemyKarakuri::State _newState = EnemyKarakuri::State::Initalize;
};
