// A ride that stands in for the real rides: it carries Pom along +x from where it
// was fitted and answers the ride state with scripted next states.
#pragma once

#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"

namespace goal_fit_test {

class ScriptedRide final : public IRideFitTarget {
public:
    bool isFitAlready() const override { return fitted; }
    // Takes over from the player: its own movement, collider and cursor are switched off. Nothing
    // in this class switches them back on, so that is left to whoever ends the ride.
    void OnFit(IRideFitPlayerController* controller) override {
        fitted = true;
        player = controller;
        controller->SetSystemMovePause(true);
        controller->SetColEnable(false);
        controller->SetCursorDispEnable(false);
    }
    RideFitNextState UpdateInput(float, const PlayerInput*) override {
        ++inputs;
        return inputNext;
    }
    RideFitNextState Move(float dt, bool& isLanding, FieldCollision::PlayerHitTestResult& hit) override {
        ++moves;
        // At speed 4 a dt of 0.02 moves the foot from x = 2.0 to 2.08; y never changes. The hit is
        // cleared first, so only newPos carries a value.
        foot.x += speed * dt;
        isLanding = true;
        hit = {};
        hit.newPos = foot;
        return moveNext;
    }
    bool overrideSystemMove() const override { return true; }
    bool overrideCamFollowPosition() const override { return false; }
    engine::Vector3 camFollowPosition() const override { return {}; }
    // Takes effect at the next UpdateInput; Move keeps answering moveNext.
    void Cancel(RideFitCancelType) override { inputNext = RideFitNextState::Normal; }
    void OnDamage(bool, const DamageEvent&) override {}
    engine::Vector2 footPos() const override { return foot; }

    bool fitted = false;
    IRideFitPlayerController* player = nullptr;
    RideFitNextState inputNext = RideFitNextState::RideFit;
    RideFitNextState moveNext = RideFitNextState::RideFit;
    // OnFit does not change this, so a test that fits elsewhere sets it beforehand.
    engine::Vector2 foot{2.0f, 1.0f};
    float speed = 4.0f;
    int inputs = 0;
    int moves = 0;
};

}  // namespace goal_fit_test
