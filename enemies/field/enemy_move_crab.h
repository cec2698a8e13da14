// The walking crab: once it sees Pom it shuttles between two ends, paced by Pom's
// run, with its looping walk sound; any hit, dealt or taken, stops it until its
// loop part is placed again.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"
#include "enemies/field/round_trip_time_param.h"
#include "engine/audio/sound_handle.h"

class EnemyMoveCrabParam {
public:
    void Serialize(engine::Archive& ar) {
        ar("_viewRange", _viewRange);
        ar("_movePosLeft", _movePosLeft);
        ar("_movePosRight", _movePosRight);
        ar("_roundTripMoveParam", _roundTripMoveParam);
    }
    float _viewRange = 0.0f;
    engine::Vector2 _movePosLeft;
    engine::Vector2 _movePosRight;
    RoundTripTimeParamRecord _roundTripMoveParam;
};

class EnemyMoveCrab : public RosterFieldEnemy {
public:
    enum class FirstTimeMoveTarget : int { Left = 0, Right = 1 };

    EnemyMoveCrab();
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override { _basicBehavior.Start(); }
    void Update() override;

    std::string moveSe() const { return "SE_E_Crab_Move"; }
    bool isFoundPlayer() const { return _isFoundPlayer; }
    bool isEnableMove() const { return _isEnableMove; }
    const RoundTripMove& roundTripMove() const { return _roundTripMove; }
    const engine::SoundHandle& moveSeHandle() const { return _moveSE; }
    float moveSpeedRatio() const { return _playerMoveSpeedRatio.moveSpeedRatio(); }
    // Scene data set from code; takes effect at the next relocation.
    void SetFirstTimeMoveTarget(FirstTimeMoveTarget target) { _firstTimeMoveTarget = target; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void PlayState(const char* state);
    void PlayWalk(engine::Vector3 from, engine::Vector3 to);

    std::string _paramPath;
    const EnemyMoveCrabParam* _param = nullptr;
    FirstTimeMoveTarget _firstTimeMoveTarget = FirstTimeMoveTarget::Left;
    RoundTripMove _roundTripMove;
    engine::Vector3 _initialLocalPosition;
    bool _isFoundPlayer = false;
    bool _isEnableMove = false;
    EnemyBase::PlayerMoveSpeedRatio _playerMoveSpeedRatio;
    engine::SoundHandle _moveSE;
};
