// One frame of riding, as the player's RideFit state runs it: UpdateInput, then
// (when the ride stays and moves the player) Move and footPos. The caller changes
// state on Normal or Kenobashi, dispatches hitResult as its own field hit and puts
// Pom on footPos.
#pragma once

#include "common/ride_fit_types.h"
#include "engine/math/vector.h"
#include "player/collision/field_collision.h"

class IRideFitTarget;
class PlayerInput;

struct RideFitStepResult {
    RideFitNextState next = RideFitNextState::RideFit;
    bool moved = false;  // Move ran: isLanding, hitResult and footPos are set
    bool isLanding = false;
    FieldCollision::PlayerHitTestResult hitResult;
    engine::Vector2 footPos;
};

RideFitStepResult RideFitStep(IRideFitTarget& target, float deltaTime, const PlayerInput* playerInput);
