/*
 * Runs one ride frame: UpdateInput can end it before any movement, and Move, when it runs, has the
 * last word on the next state.
 */
#include "actions/ride/ride_fit_step.h"

#include "player/ride/i_ride_fit_target.h"

RideFitStepResult RideFitStep(IRideFitTarget& target, float deltaTime, const PlayerInput* playerInput) {
    RideFitStepResult r;
    r.next = target.UpdateInput(deltaTime, playerInput);
    if (r.next != RideFitNextState::RideFit || !target.overrideSystemMove()) return r;
    r.next = target.Move(deltaTime, r.isLanding, r.hitResult);
    r.footPos = target.footPos();
    r.moved = true;
    return r;
}
