// GuruGuruPoleParam: tuning of a circling pole, read by the circling-pole state.
// Every value is asset data.
#pragma once

#include <string>

#include "engine/anim/animation_curve.h"
#include "stage/event/game_camera_hint_area_param.h"

namespace engine {
class Archive;
}

class GuruGuruPoleParam {
public:
    static constexpr const char* DEFAULT_PATH = "Game/Param/GuruGuruPoleParam";

    float upDownSpd() const { return _upDownSpd; }
    float waitForChangeDir() const { return _waitForChangeDir; }
    float rotSpd() const { return _rotSpd; }
    float rotRadius() const { return _rotRadius; }
    float jumpSpd() const { return _jumpSpd; }
    const engine::AnimationCurve& gravityRatioAnm() const { return _gravityRatioAnm; }
    float gravityRatioAnmTime() const { return _gravityRatioAnmTime; }
    const engine::AnimationCurve& moveSpdRatioAnm() const { return _moveSpdRatioAnm; }
    float moveSpdRatioAnmTime() const { return _moveSpdRatioAnmTime; }
    const GameCameraHintAreaParam& camAnm_Guruguru() const { return _camAnm_Guruguru; }
    const GameCameraHintAreaParam& camAnm_Back() const { return _camAnm_Back; }

    void Serialize(engine::Archive& ar);
    bool Validate(std::string& reason) const;

    float _upDownSpd = 0.0f;         // climb speed along the pole, units per second
    float _waitForChangeDir = 0.0f;  // pause at the top or bottom, seconds
    float _rotSpd = 0.0f;            // circling speed, degrees per second
    float _rotRadius = 0.0f;         // circle radius around the pole
    float _jumpSpd = 0.0f;           // launch speed when leaving
    engine::AnimationCurve _gravityRatioAnm;
    float _gravityRatioAnmTime = 0.0f;
    engine::AnimationCurve _moveSpdRatioAnm;
    float _moveSpdRatioAnmTime = 0.0f;
    GameCameraHintAreaParam _camAnm_Guruguru;
    GameCameraHintAreaParam _camAnm_Back;
};
