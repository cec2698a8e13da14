// The floating urchin: shuttles between two ends from its placement on, paced by
// Pom's run; only downing Pom stops it.
#pragma once

#include <string>

#include "enemies/field/enemy_uni_grp_param.h"
#include "enemies/field/enemy_uni_idle_accent_animation_control.h"
#include "enemies/field/roster_field_enemy.h"
#include "enemies/field/round_trip_time_param.h"

// Holds the tuning and running state of an urchin that travels between a bottom and a top
// position. The tuning is read from an archive and reached through a const pointer, while the
// trip, the speed ratio and the idle accent are kept per urchin.
class EnemyMoveUniParam {
public:
    // The keys are strings apart from the field names, so a field can be renamed freely, but its
    // key must keep matching the stored data.
    void Serialize(engine::Archive& ar) {
        ar("_movePosBottom", _movePosBottom);
        ar("_movePosTop", _movePosTop);
        ar("_roundTripMoveParam", _roundTripMoveParam);
    }
    engine::Vector2 _movePosBottom;
    engine::Vector2 _movePosTop;
    RoundTripTimeParamRecord _roundTripMoveParam;
};

class EnemyMoveUni : public RosterFieldEnemy {
public:
    enum class FirstTimeMoveTarget : int { Bottom = 0, Top = 1 };

    EnemyMoveUni() : RosterFieldEnemy("EnemyMoveUni") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    bool isEnableMove() const { return _isEnableMove; }
    const EnemyUniIdleAccentAnimationControl& idleAccent() const { return _idleAccentAnimControl; }

protected:
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    std::string _paramPath;
    std::string _grpParamPath;
    // Null until assigned, and const, so the urchin can read the tuning but not change it through
    // this pointer.
    const EnemyMoveUniParam* _param = nullptr;
    const EnemyMoveUniGrpParam* _grpParam = nullptr;
    FirstTimeMoveTarget _firstTimeMoveTarget = FirstTimeMoveTarget::Bottom;
    EnemyUniIdleAccentAnimationControl _idleAccentAnimControl;
    RoundTripMove _roundTripMove;
    engine::Vector3 _initialLocalPosition;
    bool _isEnableMove = false;
    EnemyBase::PlayerMoveSpeedRatio _playerMoveSpeedRatio;
};
