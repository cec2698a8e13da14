// A stand-in for the player as the stage's pickups, switches and rides meet it: a
// kinematic body whose collider counts as the player's body, the stage's reads, the
// tackle flag a coin box reads, and a minimal ride state (OnHitRideFitTarget enters
// it, StepRide runs its frame, Normal or Kenobashi leaves it).
#pragma once

#include <string>
#include <vector>

#include "common/i_ride_fit_player.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"
#include "actions/ride/ride_fit_step.h"
#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "common/i_player_collision.h"
#include "stage/box/i_box_attack_status.h"
#include "stage/manager/i_stage_player.h"

namespace objects_test {

// Plays the player's part towards stage objects with fixed answers and records what they ask of
// it. A ride reports a fit through OnHitRideFitTarget, which hands this object back to the ride as
// its controller; from then on the test calls StepRide once a frame until the ride ends. Some
// public fields are inputs the test sets, such as runSpeed, tackling, dead and velocity, while
// others, such as fitHappy, jumps and movePaused, hold what was asked. No input is read and no
// player rules run.
class TestObjectsPlayer final : public engine::Component,
                                public IStagePlayer,
                                public IPlayerCollision,
                                public IRideFitPlayer,
                                public IRideFitPlayerController,
                                public IBoxAttackStatus {
public:
    // ---- IStagePlayer
    void Initialize(PlayerType, const PomButtonParam&, IPlayerMoveSpdRatio*, IPlayerMoveSpdRatio*,
                    IStageResourceLoader*) override {}
    void SetReverseInputLayout(bool) override {}
    // The coin, happy and life streams share one subject that nothing here pushes to, so
    // subscribing works but no value ever arrives.
    engine::rx::Observable<int> onCoinChanged() const override { return _ints.AsObservable(); }
    engine::rx::Observable<int> onHappyChanged() const override { return _ints.AsObservable(); }
    engine::rx::Observable<int> onLifeChanged() const override { return _ints.AsObservable(); }
    engine::rx::Observable<bool> onJumpActionInputStatusChanged() const override { return _bools.AsObservable(); }
    engine::rx::Observable<bool> onKeActionInputStatusChanged() const override { return _bools.AsObservable(); }
    int maxKedamaShotCombo() const override { return 0; }
    bool receiveDamage() const override { return false; }
    int happy() const override { return 0; }
    float happyRate() const override { return 1.0f; }
    int actualHappy() const override { return 0; }
    int coin() const override { return 0; }
    float coinRate() const override { return 1.0f; }
    float defaultSpdX() const override { return runSpeed; }
    // Both ratios are 1, so code that scales the default speed by them gets runSpeed unchanged:
    // 4.0 * 1 * 1 = 4.0.
    float moveSpdRatio() const override { return 1.0f; }
    float specialMoveSpdRatio() const override { return 1.0f; }
    engine::Vector3 position() const override { return transform().position(); }
    Nu::Math::AABB cursorRangeWorldBox() const override { return {}; }
    engine::Vector3 cursorRangePosition() const override { return position(); }

    // ---- IPlayerCollision (the body)
    PlayerCollisionType collisionType() const override { return PlayerCollisionType::Player; }
    bool isAttackRange() const override { return false; }
    PomAttackType rideAtkType() const override { return PomAttackType::Accel; }

    // ---- IBoxAttackStatus
    bool isSpecialAttackTackle() const override { return tackling; }

    // ---- IRideFitPlayer
    void OnHitRideFitTarget(IRideFitTarget* ride, engine::Transform*, engine::Transform*, int happyAmount) override {
        // A dead player refuses the ride: nothing is recorded and OnFit is not called.
        if (dead) return;
        fitHappy.push_back(happyAmount);
        // The state is set before OnFit, so a ride that calls back into the player from there
        // already finds it riding.
        _ride = ride;
        inRideState = true;
        ride->OnFit(this);
    }
    void TryCancelRideFit(RideFitCancelType type) override {
        // This only tells the ride. _ride stays set until the next StepRide sees the ride answer
        // with something other than RideFit.
        if (_ride != nullptr) _ride->Cancel(type);
    }
    engine::Vector2 moveVelocity() const override { return velocity; }
    bool isDead() const override { return dead; }

    // ---- IRideFitPlayerController
    IPomController* pomController() const override { return nullptr; }
    PlayerMove::Param playerMoveParam() const override { return {}; }
    PlayerActionEvaluator* actionEvaluator() const override { return nullptr; }
    void SetSystemMovePause(bool pause) override { movePaused = pause; }
    void KedamaShot() override {}
    void Jump() override { ++jumps; }
    // Rides work in two dimensions; the depth is put at 0 whatever it was before.
    void SetPosition(engine::Vector2 p) override { transform().SetPosition({p.x, p.y, 0.0f}); }
    // Only the request is noted. The real collider keeps its state, so physics still reports
    // contacts after a ride has asked for it to be off.
    void SetColEnable(bool enable) override { colEnabled = enable; }
    void SetCalcIdealYSelf(bool) override {}
    void SetCursorDispEnable(bool enable) override { cursorShown = enable; }
    void SetDownEnemyAttackParam(const DownEnemyAttackStateParam&) override {}
    void ResetDownEnemyAttackParam() override {}
    void SetSpecialMoveMove(bool) override {}

    // The ride state's frame; returns what the ride asked for and leaves on anything but RideFit.
    RideFitNextState StepRide(float dt) {
        // Without a ride the answer is Normal, so a test may go on stepping after the ride has let
        // go.
        if (_ride == nullptr) return RideFitNextState::Normal;
        // The null is the player input: the ride gets no buttons from this player.
        const RideFitStepResult r = RideFitStep(*_ride, dt, nullptr);
        // Applied before the exit check, so a move made in the ride's last frame still counts.
        if (r.moved) SetPosition(r.footPos);
        // Both are cleared together, which keeps ride() and inRideState in agreement.
        if (r.next != RideFitNextState::RideFit) {
            _ride = nullptr;
            inRideState = false;
        }
        return r.next;
    }
    IRideFitTarget* ride() const { return _ride; }

    // Nothing is read from the scene data; tests set the public fields on the object after the
    // boot.
    void Serialize(engine::Archive&) {}

    float runSpeed = 4.0f;
    bool tackling = false;
    bool dead = false;
    engine::Vector2 velocity;
    // One entry for each accepted ride, so its size is the number of fits.
    std::vector<int> fitHappy;
    bool inRideState = false;
    bool movePaused = false;
    bool colEnabled = true;
    bool cursorShown = true;
    int jumps = 0;

private:
    // Not owned. The ride's object must stay alive until StepRide has let go of it.
    IRideFitTarget* _ride = nullptr;
    engine::rx::Subject<int> _ints;
    engine::rx::Subject<bool> _bools;
};

}  // namespace objects_test
