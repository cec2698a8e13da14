// ST_StateBase_BossAttack: a random-model state that, on the boss stage, flies the
// fitted target to the boss's attack point, strikes the boss and jumps away;
// elsewhere it only picks a model. Leaving the state returns it under its parent
// at once, while a running move or jump finishes (and still strikes).
#pragma once

#include <string>
#include <vector>

#include "actions/shot_target/st_state_base_random.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Archive;
}

class ST_StateBase_BossAttackExitJumpParam {
public:
    engine::Vector2 _exitJumpEnd;
    float _exitJumpDuration = 0.0f;
    float _exitJumpPower = 0.0f;
    int _easeType = 0;  // an engine::Ease value
    engine::Vector2 exitJumpEnd() const { return _exitJumpEnd; }
    float exitJumpDuration() const { return _exitJumpDuration; }
    float exitJumpPower() const { return _exitJumpPower; }
    engine::Ease easeType() const { return static_cast<engine::Ease>(_easeType); }
    void Serialize(engine::Archive& ar);
};

class ST_StateBase_BossAttack : public ST_StateBase_Random {
public:
    enum class State : int { None = 0, WaitAttack = 1, MoveAttack = 2, ExitWait = 3, Exit = 4 };

    void OnCreate() override;
    void OnStateEnter() override;
    void OnStateExit() override;
    void Update() override;
    State state() const { return _state; }

    void Serialize(engine::Archive& ar);

private:
    void OnAttackHit();
    void OnExit();

    engine::Ref<engine::GameObject> _initialParent;
    int _damage = 0;
    float _localScale = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> _scaleTargets;
    std::string _exitJumpParamPath;
    const ST_StateBase_BossAttackExitJumpParam* _exitJumpParam = nullptr;
    float _attackMoveStartWait = 0.0f;
    float _attackMoveTime = 0.0f;
    int _attackMoveEaseType = 0;
    float _exitWait = 0.0f;
    engine::Ref<engine::GameObject> _spawnOfs;
    engine::Ref<engine::GameObject> _attackOfs;
    engine::Ref<engine::GameObject> _hitEffectPos;
    engine::TweenHandle _tween;
    State _state = State::None;
    float _timer = 0.0f;
    std::vector<engine::Vector3> _defaultScales;
};
