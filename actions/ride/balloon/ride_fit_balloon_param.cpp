/*
 * Turns a height into a rising speed and exchanges the tuning values with the asset. Validate
 * refuses equal blend heights, yet CalUpSpdY copes with them without dividing by zero.
 */
#include "actions/ride/balloon/ride_fit_balloon_param.h"

#include <algorithm>

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

float RideFitBalloonParam::CalUpSpdY(float h) const {
    // With blend heights 2 and 6, speeds 4 and 1 and a linear curve, h = 3 gives u = 0.25 and a
    // speed of 4 - 3 * 0.25 = 3.25.
    const float span = _upSpdYMinHeightRel - _upSpdYMaxHeightRel;
    // Equal heights: a step from the low-end speed to the high-end one.
    const float u = span != 0.0f ? std::clamp((h - _upSpdYMaxHeightRel) / span, 0.0f, 1.0f)
                                 : (h < _upSpdYMaxHeightRel ? 0.0f : 1.0f);
    // Only u is clamped: a curve that leaves 0..1 carries the speed past its two ends.
    return _upSpdYMax + (_upSpdYMin - _upSpdYMax) * _upSpdCurve.Evaluate(u);
}

void RideFitBalloonParam::Serialize(engine::Archive& ar) {
    ar("_score", _score);
    ar("_spdX", _spdX);
    ar("_maxHeightRel", _maxHeightRel);
    ar("_minHeightRel", _minHeightRel);
    ar("_upSpdYMax", _upSpdYMax);
    ar("_upSpdYMin", _upSpdYMin);
    ar("_upSpdYMaxHeightRel", _upSpdYMaxHeightRel);
    ar("_upSpdYMinHeightRel", _upSpdYMinHeightRel);
    ar("_upSpdCurve", _upSpdCurve);
    ar("_touchFallSpdY", _touchFallSpdY);
    ar("_fallStartDistX", _fallStartDistX);
    ar("_fallSpdY", _fallSpdY);
    ar("_jumpWaitTime", _jumpWaitTime);
    ar("_kedamaShotDisableTime", _kedamaShotDisableTime);
}

bool RideFitBalloonParam::Validate(std::string& reason) const {
    if (_upSpdYMaxHeightRel == _upSpdYMinHeightRel) {
        reason = "_upSpdYMaxHeightRel and _upSpdYMinHeightRel must differ";
        return false;
    }
    // Equal minimum and maximum heights pass.
    if (_minHeightRel < 0.0f || _maxHeightRel < _minHeightRel) {
        reason = "_minHeightRel must not be negative nor above _maxHeightRel";
        return false;
    }
    if (_jumpWaitTime < 0.0f) {
        reason = "_jumpWaitTime must not be negative";
        return false;
    }
    return true;
}
