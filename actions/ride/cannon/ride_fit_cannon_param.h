// RideFitCannonParam: tuning of the cannon ride, "Game/Param/Ride/RideFitCannonParam".
// Every value is asset data.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/math/vector.h"
#include "stage/event/game_camera_hint_area_param.h"

namespace engine {
class Archive;
}

class RideFitCannonParam {
public:
    static constexpr const char* DEFAULT_PATH = "Game/Param/Ride/RideFitCannonParam";

    // One shooting angle.
    struct ShootInfo {
        float angleDeg = 0.0f;  // the barrel's angle about z; the shot flies along (sin, cos) of it
        float moveSpeed = 0.0f;
        float gravity = 0.0f;  // downward change of the direction's y per second
        float gravityApplyDistance = 0.0f;
        void Serialize(engine::Archive& ar);
    };

    int score() const { return _score; }

    void Serialize(engine::Archive& ar);
    // Without a shooting angle the barrel has nothing to aim at.
    bool Validate(std::string& reason) const;

    int _score = 0;
    GameCameraHintAreaParam _cameraParam;
    std::vector<ShootInfo> _shootInfos;
    float _barrelRotateTime_FirstTime = 0.0f;
    engine::AnimationCurve _barrelRotateSpeedCurve_FirstTime;
    float _barrelPauseTime_FirstTime = 0.0f;
    float _barrelRotateTime = 0.0f;
    engine::AnimationCurve _barrelRotateSpeedCurve;
    float _barrelPauseTime = 0.0f;
    float _barrelSnapAngleRangeDeg = 0.0f;
    engine::AnimationCurve _barrelSnapSpeedCurve;
    float _barrelSnapTime = 0.0f;
    GameCameraHintAreaParam _defaultCameraParam;
    float _pirateRollingMoveDistance = 0.0f;
    float _pirateRollingMoveTime = 0.0f;
    engine::AnimationCurve _pirateRollingMoveSpeedCurve;
    engine::Vector2 _finishJumpStartOffset;
    float _finishJumpSpeed = 0.0f;
    float _finishJumpGravityScale = 0.0f;
    float _finishJumpFallSpeedLimit = 0.0f;
    float _finishJumpMoveSpeed = 0.0f;
};
