/*
 * Passes the base class's success flag through the archive under the key "_forPirate".
 */
#include "actions/ride/cannon/ride_fit_cannon_fit_evaluator.h"

#include "engine/core/serialization.h"

void RideFitCannonFitEvaluator::Serialize(engine::Archive& ar) {
    bool forPirate = forSuccess();
    ar("_forPirate", forPirate);
    SetForSuccess(forPirate);
}
