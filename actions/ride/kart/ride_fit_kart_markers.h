// The kart's judging triggers (success and failure sides, any collider) and the
// marker of a ramp: an edge collider whose object carries RideFitKartSlope
// launches a dashing kart.
#pragma once

#include "actions/ride/ride_fit_evaluator.h"
#include "engine/core/object.h"

class RideFitKartFitEvaluator final : public RideFitEvaluator {};

class RideFitKartSlope final : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
};
