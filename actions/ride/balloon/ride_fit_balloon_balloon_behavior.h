// The balloon of the balloon ride. It waits at its place (its fit collision
// simulated) until the ride hands it the rider; then it carries Pom (hidden, its
// own collision off) in its Move state, and ends in one of two cancel states: the
// free fall after a tap on the balloon, or the normal jump off. After a failed
// approach it flies away upward until it is placed again.
#pragma once

#include <memory>

#include "common/ride_fit_types.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"
#include "foundation/state_machine.h"
#include "player/collision/field_collision.h"
#include "player/jump_move.h"

namespace engine {
class Animator;
class Archive;
class CapsuleCollider2D;
class Rigidbody2D;
}  // namespace engine

class IPlayerMoveSpdRatio;
class IRideFitPlayerController;
class PlayerInput;
class RideFitBalloonEffect;
class RideFitBalloonParam;
class WorldCircle;

class RideFitBalloonBalloonBehavior final : public engine::Component {
public:
    enum class OwnerState : int { Move = 0, FreeFallCancel = 1, NormalCancel = 2 };

    class IBalloonState : public IState {
    public:
        virtual RideFitNextState UpdateInput(float deltaTime, const PlayerInput* input) = 0;
        virtual RideFitNextState Move(float deltaTime, bool& isLanding,
                                      FieldCollision::PlayerHitTestResult& hitResult) = 0;
        void OnEntry() override {}
        void OnExit() override {}
        void OnUpdate() override {}
        void OnFixedUpdate() override {}
    };

    RideFitBalloonBalloonBehavior();
    ~RideFitBalloonBalloonBehavior() override;

    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;

    // Takes the initial placement and the capsule once; the ride calls it before
    // its first Relocate, whichever component starts first.
    void Setup();
    // Back at the initial place, waiting: the fit collision simulated, the model
    // shown, not flying away.
    void Relocate();
    // A failed approach: flies away upward.
    void Fail();
    // The fit: the balloon starts carrying the rider.
    void StartRide(const RideFitBalloonParam* param, IRideFitPlayerController* controller,
                   IPlayerMoveSpdRatio* moveSpdRatio);
    // Ends the ride with a jump when the balloon is still carrying the rider.
    void CancelRide();

    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* input);
    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult);

    bool isFailure() const { return _isFailure; }
    bool hasState() const { return _stateMachine.existState(); }
    OwnerState state() const { return _state; }
    engine::Vector3 position() const { return transform().position(); }

private:
    class MoveState;
    class FreeFallCancelState;
    class NormalCancelState;

    void ChangeState(OwnerState state);
    // The field height straight below the balloon; 0 when nothing is below.
    float GroundBelow() const;
    // The field sweep of the ride's capsule from the balloon's position.
    FieldCollision::PlayerHitTestResult Collide(engine::Vector2 move) const;
    void MoveTo(engine::Vector2 p);
    float spdX() const;
    void PlaySound(const char* id) const;
    void PlayBurst() const;

    engine::Vector3 _initialLocalPos;
    IRideFitPlayerController* _playerController = nullptr;
    engine::Ref<engine::Rigidbody2D> _playerRigidBody;
    engine::Ref<engine::Rigidbody2D> _fitCollisionRigidBody;
    engine::Ref<engine::CapsuleCollider2D> _playerColCapsule;
    engine::Ref<WorldCircle> _touchCancelAreaCollision;
    engine::Ref<engine::GameObject> _balloonMdlRoot;
    engine::Ref<engine::Animator> _animator;
    float _failureSpdY = 0.0f;
    engine::Ref<RideFitBalloonEffect> _effect;
    Nu::Math::Capsule2D _localPlayerColCapsule;
    const RideFitBalloonParam* _param = nullptr;
    IPlayerMoveSpdRatio* _playerMoveSpdRatio = nullptr;
    engine::Vector2 _prevSpd;
    bool _isFailure = false;
    bool _setUp = false;
    OwnerState _state = OwnerState::Move;
    StateMachine<IBalloonState> _stateMachine;
    std::unique_ptr<MoveState> _moveState;
    std::unique_ptr<FreeFallCancelState> _freeFallCancelState;
    std::unique_ptr<NormalCancelState> _normalCancelState;
};
