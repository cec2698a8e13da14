// The tsukkomi crow: once Pom is within _yochouStartDist it cries, falls back
// _backOffsetDist ahead of the running Pom, waits, then rushes back along Pom's
// line at a rising speed and flies on past it. Its x is held relative to Pom
// throughout, and all its timing runs on time scaled by Pom's move-speed ratio
// (the last non-zero one while Pom stands). Hurting Pom plays "RushHit" only.
#pragma once

#include <string>
#include <string_view>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animation_curve.h"
#include "foundation/nu/nu_move.h"

class EnemyTsukkomiCrowParam {
public:
    void Serialize(engine::Archive& ar);
    float _yochouStartDist = 0.0f;
    float _backOffsetDist = 0.0f;
    float _backOffsetMoveTime = 0.0f;
    engine::AnimationCurve _backOffsetMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _attackWaitTime = 0.0f;
    float _attackSpd = 0.0f;
    engine::AnimationCurve _attackSpdAnmCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _attackSpdAnmTime = 0.0f;
};

class EnemyTsukkomiCrow : public RosterFieldEnemy {
public:
    enum class State : int { WaitYochou = 0, YochouBack = 1, AttackWait = 2, Attack = 3 };
    // Behind Pom by more than this, a rushing crow is gone.
    static constexpr float kGoneBehindDist = 20.0f;

    EnemyTsukkomiCrow();
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    std::string_view omenSe() const { return "SE_E_Crow_02_Omen"; }
    std::string_view rushSe() const { return "SE_E_Crow_02_Rush"; }
    State state() const { return _state; }
    float offsetX() const { return _offsetXAnm.value(); }
    float timeRatio() const { return _playerMoveSpeedRatio.moveSpeedRatio(); }

protected:
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void PlayFirst(const char* state);
    float bodyX() const;

    std::string _paramPath;
    const EnemyTsukkomiCrowParam* _param = nullptr;
    State _state = State::WaitYochou;
    Nu::MoveF _offsetXAnm;
    Nu::MoveF _attackSpdX;
    float _timer = 0.0f;
    engine::Vector3 _initialLocalPos;
    EnemyBase::PlayerMoveSpeedRatio _playerMoveSpeedRatio;
};
