// RideFitContact: the player's side of a ride reporting a fit, before the player
// enters its RideFit state with the ride: refused while the player is down;
// otherwise one more fit in the combo, the ride's happy amount through the new
// combo's rate as the hub's get-happy event, and the stage's ride effect with the
// score pop-up.
//
//   void Player::OnHitRideFitTarget(IRideFitTarget* ride, Transform* fx, Transform* text, int happy) {
//       if (!RideFitContact::Award(_isDead, combo, happy, _gameEvent, fitEffects, fx, text)) return;
//       _rideFitTarget = ride;
//       ChangeState(OwnerState::RideFit);
//   }
#pragma once

#include "common/ride_fit_types.h"

namespace engine {
class Transform;
}
class FitComboManager;
class IFitDeviceEffect;
class GameEventDispatcher;
class IRideFitTarget;

class RideFitContact {
public:
    // False (nothing changes) when the player is down. hub and effects may be null.
    static bool Award(bool isDead, FitComboManager& combo, int happyAmount, GameEventDispatcher* hub,
                      IFitDeviceEffect* effects, engine::Transform* fitEffectPos, engine::Transform* fitTextPos,
                      int* awardedHappy = nullptr);
    // The ride's Cancel with the type; nothing without a ride.
    static void TryCancel(IRideFitTarget* ride, RideFitCancelType cancelType);
};
