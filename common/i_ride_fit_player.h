// What rides and the stage call on the player around a ride: the fit report, the
// cancel request and the reads the fit judgement needs. The player implements it.
#pragma once

#include "common/ride_fit_types.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}
class IRideFitTarget;

class IRideFitPlayer {
public:
    virtual ~IRideFitPlayer() = default;

    // A ride reports a successful fit; ignored while the player is dead.
    virtual void OnHitRideFitTarget(IRideFitTarget* ride, engine::Transform* fitEffectPos,
                                    engine::Transform* fitTextPos, int happyAmount) = 0;
    // Cancels the current ride, if there is one.
    virtual void TryCancelRideFit(RideFitCancelType cancelType) = 0;
    // The last frame's position change divided by its time.
    virtual engine::Vector2 moveVelocity() const = 0;
    virtual bool isDead() const = 0;
};
