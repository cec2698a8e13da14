// RideFitBalloonParam: tuning of the balloon ride, "Game/Param/RideFitBalloonParam".
// Every value is asset data.
#pragma once

#include <string>

#include "engine/anim/animation_curve.h"

namespace engine {
class Archive;
}

class RideFitBalloonParam {
public:
    static constexpr const char* DEFAULT_PATH = "Game/Param/RideFitBalloonParam";

    // The rising speed at height h above the ground: _upSpdYMax at or below
    // _upSpdYMaxHeightRel, _upSpdYMin at or above _upSpdYMinHeightRel, blended by
    // _upSpdCurve in between.
    float CalUpSpdY(float h) const;

    void Serialize(engine::Archive& ar);
    // The curve's two heights must differ (they divide the blend).
    bool Validate(std::string& reason) const;

    int _score = 0;
    float _spdX = 0.0f;
    float _maxHeightRel = 0.0f;
    float _minHeightRel = 0.0f;
    float _upSpdYMax = 0.0f;
    float _upSpdYMin = 0.0f;
    float _upSpdYMaxHeightRel = 0.0f;
    float _upSpdYMinHeightRel = 0.0f;
    engine::AnimationCurve _upSpdCurve;
    float _touchFallSpdY = 0.0f;
    float _fallStartDistX = 0.0f;
    float _fallSpdY = 0.0f;
    float _jumpWaitTime = 0.0f;
    float _kedamaShotDisableTime = 0.0f;
};
