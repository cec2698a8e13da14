// The fat cat: waits overhead until Pom comes within _startDistance, drops onto
// the field and sends a shock wave along the ground when it lands. Stomping it
// hurts it not at all and bounces Pom by _scaleStompJump. Its animation reports
// its logical states through EnemyFatCatStateBehaviour markers.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class CapsuleCollider2D;
}

class EnemyFatCatParam {
public:
    void Serialize(engine::Archive& ar) {
        ar("_startGround", _startGround);
        ar("_startDistance", _startDistance);
        ar("_fallingVelocityY", _fallingVelocityY);
        ar("_scaleStompJump", _scaleStompJump);
    }
    bool _startGround = false;
    float _startDistance = 0.0f;
    float _fallingVelocityY = 0.0f;
    float _scaleStompJump = 1.0f;
};

class EnemyFatCat : public RosterFieldEnemy {
public:
    enum class State : int { Initalize = 0, Standby = 1, Falling = 2, Done = 3 };

    EnemyFatCat() : RosterFieldEnemy("EnemyFatCat") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;

    State AnimationState() const { return _state; }
    void SetAnimationState(State state);
    bool isFalled() const { return _isFalled; }
    // Tuning set from code, before the cat's first frame; not owned.
    void SetParam(const EnemyFatCatParam* param) { _param = param; }

protected:
    void CalcPlayerAttackDamage(IBattlePlayer& player, const DamageTester::Target& target,
                                const DamageTester::Result& result) override;
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnRelocate() override;

private:
    void OnSetAnimationState(State state);
    void BeginState();
    void StartActive(engine::Routine routine);
    engine::Routine DropWait();
    engine::Routine Falling();
    void OnLanded();

    std::string _paramPath;
    const EnemyFatCatParam* _param = nullptr;
    State _state = State::Initalize;
    engine::RoutineHandle _activeCoroutine;
    engine::Routine _preparedFalling;  // made at Start, not yet started
    bool _isDone = false;
    engine::Ref<engine::CapsuleCollider2D> _fieldHitCollider;
    engine::Ref<engine::GameObject> _effectLanding;
    EnemyBase::FieldCollider _fieldCollider;
    bool _isFalled = false;
    bool _started = false;
};

// Marks a state of the fat cat's animation with the logical state it reports.
class EnemyFatCatStateBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice& state) override;
    void Serialize(engine::Archive& ar) { ar("_newState", _newState); }

private:
    EnemyFatCat::State _newState = EnemyFatCat::State::Initalize;
};
