/*
 * Passes the asset's _forBalloon value through the base class's success flag.
 */
#include "actions/ride/balloon/ride_fit_balloon_fit_evaluator.h"

#include "engine/core/serialization.h"

void RideFitBalloonFitEvaluator::Serialize(engine::Archive& ar) {
    bool forBalloon = forSuccess();
    ar("_forBalloon", forBalloon);
    SetForSuccess(forBalloon);
}
