// Serialized parameter records of the player's tuning asset that belong to the
// player's states, its zone status, its model and its fit combo. The owning
// classes name them as their nested Param (`using Param = ZutsukiStateParam;`).
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "stage/event/game_camera_hint_area_param.h"

// Player::BossFitState::Param.
struct BossFitStateParam {
    float _startWaitTime = 0.0f;  // delay after the boss reports it is ready
    float _autoJumpTime = 0.0f;   // duration of the arc
    void Serialize(engine::Archive& ar) {
        ar("_startWaitTime", _startWaitTime);
        ar("_autoJumpTime", _autoJumpTime);
    }
};

// PlayerAbnormalStatus::Param: one fire or puddle zone.
struct PlayerAbnormalStatusParam {
    int _damage = 0;                   // per tick
    float _damageIntervalTime = 0.0f;  // seconds between ticks
    float _spdRatio = 0.0f;            // run-speed factor while affected
    float _recoverTime = 0.0f;         // effect time after leaving the zone
    int damage() const { return _damage; }
    float damageIntervalTime() const { return _damageIntervalTime; }
    float spdRatio() const { return _spdRatio; }
    float recoverTime() const { return _recoverTime; }
    void Serialize(engine::Archive& ar) {
        ar("_damage", _damage);
        ar("_damageIntervalTime", _damageIntervalTime);
        ar("_spdRatio", _spdRatio);
        ar("_recoverTime", _recoverTime);
    }
};

// Player::DashGateState::Param.
struct DashGateStateParam {
    float _dashGateSpdRatioX = 0.0f;
    float _dashGateSpdRatioY = 0.0f;
    float _accEndOfsX = 0.0f;
    GameCameraHintAreaParam _camHintParam;
    float _kenobashiTime = 0.0f;
    engine::AnimationCurve _spdRatioAnmCurve;
    float _spdRatioAnmTime = 0.0f;
    engine::AnimationCurve _spdRatioEndAnmCurve;
    float _sdpRatioEndAnmTime = 0.0f;
    void Serialize(engine::Archive& ar) {
        ar("_dashGateSpdRatioX", _dashGateSpdRatioX);
        ar("_dashGateSpdRatioY", _dashGateSpdRatioY);
        ar("_accEndOfsX", _accEndOfsX);
        ar("_camHintParam", _camHintParam);
        ar("_kenobashiTime", _kenobashiTime);
        ar("_spdRatioAnmCurve", _spdRatioAnmCurve);
        ar("_spdRatioAnmTime", _spdRatioAnmTime);
        ar("_spdRatioEndAnmCurve", _spdRatioEndAnmCurve);
        ar("_sdpRatioEndAnmTime", _sdpRatioEndAnmTime);
    }
};

// Player::FitFailureParam: the goal-fit failure states.
struct PlayerFitFailureParam {
    float _autoFitFumpDuration = 0.0f;
    float _jumpSpd = 0.0f;
    float _turnStartPosXOfs = 0.0f;
    float _turnJumpSpd = 0.0f;
    float _turnJumpDuration = 0.0f;
    float _turnRotAnmDuration = 0.0f;
    float _turnJumpMoveX = 0.0f;
    void Serialize(engine::Archive& ar) {
        ar("_autoFitFumpDuration", _autoFitFumpDuration);
        ar("_jumpSpd", _jumpSpd);
        ar("_turnStartPosXOfs", _turnStartPosXOfs);
        ar("_turnJumpSpd", _turnJumpSpd);
        ar("_turnJumpDuration", _turnJumpDuration);
        ar("_turnRotAnmDuration", _turnRotAnmDuration);
        ar("_turnJumpMoveX", _turnJumpMoveX);
    }
};

// Player::ZutsukiState::Param: the headbutt drop.
struct ZutsukiStateParam {
    float _zutsukiTameTime = 0.0f;
    float _zutsukiSpdRatioX = 0.0f;
    float _zutsukiSpdRatioY = 0.0f;
    void Serialize(engine::Archive& ar) {
        ar("_zutsukiTameTime", _zutsukiTameTime);
        ar("_zutsukiSpdRatioX", _zutsukiSpdRatioX);
        ar("_zutsukiSpdRatioY", _zutsukiSpdRatioY);
    }
};

// PomController::Param: presentation settings handed to the model.
struct PomControllerParam {
    float _takibiDeadAnmDuration = 0.0f;
    float takibiDeadAnmDuration() const { return _takibiDeadAnmDuration; }
    void Serialize(engine::Archive& ar) { ar("_takibiDeadAnmDuration", _takibiDeadAnmDuration); }
};

// FitComboManager::Param: one step of the combo table.
struct FitComboManagerParam {
    int _comboNum = 0;        // the combo at which the step starts
    float _happyRate = 0.0f;  // multiplier from that combo on
    void Serialize(engine::Archive& ar) {
        ar("_comboNum", _comboNum);
        ar("_happyRate", _happyRate);
    }
};

// Player::DownEnemyAttackState::Param: the knock-back of the enemy-attack down.
struct DownEnemyAttackStateParam {
    float jumpSpd = 0.0f;
    float jumpMoveSpdX = 0.0f;
    void Serialize(engine::Archive& ar) {
        ar("jumpSpd", jumpSpd);
        ar("jumpMoveSpdX", jumpMoveSpdX);
    }
};
