// One of the cannon ride's two judging triggers: the pirate's (success: Pom
// falling into it) and the cannon's (failure: any entry). Any collider is judged;
// the scene's layers decide which can enter.
#pragma once

#include "actions/ride/ride_fit_evaluator.h"

class RideFitCannonFitEvaluator final : public RideFitEvaluator {
public:
    void Serialize(engine::Archive& ar);
    bool forPirate() const { return forSuccess(); }
};
