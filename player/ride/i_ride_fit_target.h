// A ride (ride-fit target): a stage object that Pom fits onto and that then
// carries Pom. The player's ride state asks it once per frame what to do; the
// ride moves itself and steers the player through IRideFitPlayerController.
// Every ride's main component sits on an object tagged "MiddleFT".
#pragma once

#include "common/ride_fit_types.h"
#include "engine/math/vector.h"
#include "player/collision/field_collision.h"
#include "common/damage_event.h"

class IRideFitPlayerController;
class PlayerInput;

class IRideFitTarget {
public:
    static constexpr const char* TAG = "MiddleFT";

    virtual ~IRideFitTarget() = default;

    // True from the accepted fit until the ride is placed again.
    virtual bool isFitAlready() const = 0;
    // The player has entered its ride state; the ride keeps the controller.
    virtual void OnFit(IRideFitPlayerController* playerController) = 0;
    // First call of each frame; anything but RideFit ends the ride at once.
    // playerInput may be null (no touches this frame).
    virtual RideFitNextState UpdateInput(float deltaTime, const PlayerInput* playerInput) = 0;
    // Second call of the frame, only after RideFit and with overrideSystemMove. A ride
    // that did not sweep leaves hitResult empty with newPos = footPos.
    virtual RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) = 0;
    virtual bool overrideSystemMove() const = 0;
    virtual bool overrideCamFollowPosition() const = 0;
    // (0, 0, 0) for rides that never override the camera.
    virtual engine::Vector3 camFollowPosition() const = 0;
    // Ends the ride on request; the rider jumps off.
    virtual void Cancel(RideFitCancelType cancelType) = 0;
    // The rider took damage; down when the player's life has reached 0.
    virtual void OnDamage(bool down, const DamageEvent& damageEvent) = 0;
    // The player's position while riding.
    virtual engine::Vector2 footPos() const = 0;
};
