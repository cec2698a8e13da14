// One of the balloon ride's two judging triggers: any collider entering it
// publishes _forBalloon (true on the balloon, false on the clown) at once; the
// scene's layers decide which colliders can enter.
#pragma once

#include "actions/ride/ride_fit_evaluator.h"

class RideFitBalloonFitEvaluator final : public RideFitEvaluator {
public:
    RideFitBalloonFitEvaluator() { SetSuccessWithoutFalling(true); }

    void Serialize(engine::Archive& ar);
    bool forBalloon() const { return forSuccess(); }
};
