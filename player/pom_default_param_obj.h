// PomDefaultParamObj: the player's shared tuning asset (run and jump physics,
// hair-line and swing numbers, the combo table, blink and down times, the pit
// depth, the zones and several state records). Read-only: values come from
// "Game/Param/PomDefaultParamObj"; `moveParam` hands out a copy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "player/player_move.h"
#include "player/player_state_params.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"

class PomDefaultParamObj {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/PomDefaultParamObj";

    const PlayerMove::Param& moveParam() const { return _moveParam; }
    int jumpNum() const { return _jumpNum; }
    const NormalStagePlayerMoveSpdRatio::Param& accelParam() const { return _accelParam; }
    float kenobashiSpeed() const { return _kenobashiSpeed; }
    float hookShotMoveSpeed() const { return _hookShotMoveSpeed; }
    float swingJumpRotAngleSpeedDeg() const { return _swingJumpRotAngleSpeedDeg; }
    float swingJumpLaunchAngleDeg() const { return _swingJumpLaunchAngleDeg; }
    float swingJumpRollMinDist() const { return _swingJumpRollMinDist; }
    engine::Vector3 kedamaShotOffset() const { return _kedamaShotOffset; }
    const std::vector<FitComboManagerParam>& fitComboParam() const { return _fitComboParam; }
    float blinkIntervalSec() const { return _blinkIntervalSec; }
    int blinkNum() const { return _blinkNum; }
    engine::Vector3 enemyFuttobashiMove() const { return _enemyFuttobashiMove; }
    float enemyFuttobashiPower() const { return _enemyFuttobashiPower; }
    float enemyFuttobashiDuration() const { return _enemyFuttobashiDuration; }
    float enemyDownTime() const { return _enemyDownTime; }
    float fireDownTime() const { return _fireDownTime; }
    float narakuDownTime() const { return _narakuDownTime; }
    float narakuY() const { return _narakuY; }
    const BossFitStateParam& bossFitParam() const { return _bossFitStateParam; }
    const PlayerAbnormalStatusParam& mizutamariParam() const { return _mizutamariParam; }
    const PlayerAbnormalStatusParam& takibiParam() const { return _takibiParam; }
    const DashGateStateParam& dashGateParam() const { return _dashGateParam; }
    const PlayerFitFailureParam& goalFitFailureParam() const { return _fitFailureParam; }
    float ikeMoveStopTime() const { return _ikeMoveStopTime; }
    float ikeMoveSpdRatioMin() const { return _ikeMoveSpdRatioMin; }
    float pondSpdRatio() const { return _ikeSpdRatio; }
    const ZutsukiStateParam& zutsukiParam() const { return _zutsukiParam; }
    float gomoBarrierRate() const { return _gomoBarrierRate; }
    const PomControllerParam& controllerParam() const { return _controllerParam; }

    void Serialize(engine::Archive& ar);
    // defaultSpdX must be positive (every speed ratio divides by it) and jumpNum at least 1.
    bool Validate(std::string& reason) const;

    // The speed a menu shows for a speed rate: round(defaultSpdX x rate x 10).
    static int SpeedDisplay(float defaultSpdX, float rate);

    // Fields (read through the properties above; tests build assets directly).
    PlayerMove::Param _moveParam;
    int _jumpNum = 2;
    NormalStagePlayerMoveSpdRatio::Param _accelParam;
    float _kenobashiSpeed = 35.0f;
    float _hookShotMoveSpeed = 16.0f;
    float _swingJumpRotAngleSpeedDeg = 180.0f;
    float _swingJumpLaunchAngleDeg = 50.0f;
    float _swingJumpRollMinDist = 3.0f;
    engine::Vector3 _kedamaShotOffset{0.5f, 0.35f, 0.0f};
    std::vector<FitComboManagerParam> _fitComboParam;
    float _blinkIntervalSec = 0.0f;
    int _blinkNum = 0;
    engine::Vector3 _enemyFuttobashiMove;
    float _enemyFuttobashiPower = 0.0f;
    float _enemyFuttobashiDuration = 0.0f;
    float _enemyDownTime = 0.0f;
    float _fireDownTime = 0.0f;
    float _narakuDownTime = 0.0f;
    float _narakuY = 0.0f;
    BossFitStateParam _bossFitStateParam;
    PlayerAbnormalStatusParam _mizutamariParam;
    PlayerAbnormalStatusParam _takibiParam;
    DashGateStateParam _dashGateParam;
    PlayerFitFailureParam _fitFailureParam;
    float _ikeMoveStopTime = 0.0f;
    float _ikeMoveSpdRatioMin = 0.0f;
    float _ikeSpdRatio = 0.0f;
    ZutsukiStateParam _zutsukiParam;
    float _gomoBarrierRate = 0.0f;
    PomControllerParam _controllerParam;
};
