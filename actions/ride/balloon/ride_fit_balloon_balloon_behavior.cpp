/*
 * Carries Pom through a ride made of three states and moves the balloon transform that serves as
 * the rider's position. StartRide stores the tuning, controller and speed ratio and enters
 * MoveState; a tap on the balloon leads to FreeFallCancelState, while a collision, the end of the
 * descent or CancelRide leads to NormalCancelState. UpdateInput chooses the vertical speed or the
 * next state, and Move blends that speed, tests collision and places the balloon. The states share
 * _prevSpd, the tuning and the position through their owner. Apart from rides, Fail makes Update
 * lift the balloon until Relocate.
 */
#include "actions/ride/balloon/ride_fit_balloon_balloon_behavior.h"

#include <algorithm>

#include "actions/ride/balloon/ride_fit_balloon_effect.h"
#include "actions/ride/balloon/ride_fit_balloon_param.h"
#include "actions/ride/ride_fit_capsule.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/nu/world_circle.h"
#include "foundation/sound/sound_player.h"
#include "player/input/player_action_evaluator.h"
#include "player/input/player_input.h"
#include "player/presentation/i_pom_controller.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "stage/field/i_player_move_spd_ratio.h"

namespace {
// A shot in the free fall's first moments is not taken.
constexpr float kFreeFallShotDelay = 0.2f;
}  // namespace

// ---- Move: carrying the rider

class RideFitBalloonBalloonBehavior::MoveState final : public IBalloonState {
public:
    // Phases only advance in this order during a ride; OnEntry starts again at WaitReachMinHeight.
    enum class State : int { WaitReachMinHeight = 0, Controllable = 1, Down = 2 };

    explicit MoveState(RideFitBalloonBalloonBehavior& owner) : _owner(owner) {}

    void OnEntry() override {
        RideFitBalloonBalloonBehavior& o = _owner;
        if (engine::Animator* a = o._animator.Get()) a->Play("RideOn", 0);
        _state = State::WaitReachMinHeight;
        // Pom is hidden and its own collision is off while riding, since the balloon's capsule is
        // tested instead. OnExit undoes both.
        if (IRideFitPlayerController* c = o._playerController) {
            if (IPomController* pom = c->pomController()) pom->SetVisible(false);
            c->SetColEnable(false);
        }
        // The two bodies swap roles: the rider's is simulated during the ride and the fit
        // trigger's is not. Relocate swaps them back for the next placement.
        if (engine::Rigidbody2D* rb = o._playerRigidBody.Get()) rb->SetSimulated(true);
        if (engine::Rigidbody2D* rb = o._fitCollisionRigidBody.Get()) rb->SetSimulated(false);
        // The state object is reused for every ride, so whatever the last ride accumulated has to
        // be cleared here.
        o._prevSpd = {};
        _spdY = 0.0f;
        _totalMoveX = 0.0f;
        _cancelTimer = 0.0f;
        _initialFootPosY = o.GroundBelow();
    }

    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* input) override {
        RideFitBalloonBalloonBehavior& o = _owner;
        const RideFitBalloonParam& p = *o._param;
        const float prevSpdY = _spdY;
        // The tap test comes before the phase logic, so tapping the balloon ends the ride in any
        // phase, even while it is still rising to the minimum height. Touches elsewhere only
        // steer.
        if (input != nullptr && input->isAnyScreenTouchTrg() && TouchOnBalloon(input->latestTouchPos())) {
            o.ChangeState(OwnerState::FreeFallCancel);
            return RideFitNextState::RideFit;
        }
        // Height is measured from the ground now below the balloon, so it changes with the terrain
        // as well as with the climb.
        const float h = o.position().y - o.GroundBelow();
        switch (_state) {
            case State::WaitReachMinHeight:
                _spdY = p.CalUpSpdY(h);
                if (h >= p._minHeightRel) _state = State::Controllable;
                break;
            case State::Controllable:
                // Distance decides before input does: once _fallStartDistX is reached, holding or
                // releasing the screen no longer matters. Until then, a held touch sinks and a
                // release climbs.
                if (_totalMoveX >= p._fallStartDistX) {
                    _state = State::Down;
                    _spdY = p._fallSpdY;
                    _cancelTimer = p._jumpWaitTime;
                } else {
                    _spdY = input != nullptr && input->isAnyScreenTouchCnt() ? p._touchFallSpdY : p.CalUpSpdY(h);
                }
                break;
            case State::Down:
                // The timer was set on the call that entered Down and first shrinks on the next
                // one. With a wait of 0.5 and steps of 0.2 it goes 0.3, 0.1, -0.1, and the third
                // step ends the ride.
                _cancelTimer -= deltaTime;
                if (_cancelTimer <= 0.0f) {
                    o.ChangeState(OwnerState::NormalCancel);
                    return RideFitNextState::RideFit;
                }
                break;
        }
        if (engine::Animator* a = o._animator.Get()) a->SetFloat("velocityY", _spdY);
        // The product is negative only when the direction flips. Starting from 0 gives 0, so the
        // first climb plays no sound.
        if (prevSpdY * _spdY < 0.0f) o.PlaySound(_spdY > 0.0f ? "SE_RFT_Balloon_Up" : "SE_RFT_Balloon_Down");
        return RideFitNextState::RideFit;
    }

    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override {
        RideFitBalloonBalloonBehavior& o = _owner;
        const RideFitBalloonParam& p = *o._param;
        const engine::Vector3 at = o.position();
        const float ground = o.GroundBelow();
        const float y = at.y;
        // Averaging with the previous speed halves the gap to the target on each call: from 0
        // towards 4 the speed runs 2, 3, 3.5. The blend is per call and does not scale with
        // deltaTime.
        o._prevSpd.x = (o._prevSpd.x + o.spdX()) / 2.0f;
        o._prevSpd.y = (o._prevSpd.y + _spdY) / 2.0f;
        float dy = 0.0f;
        if (_spdY > 0.0f) {
            // The ceiling is relative to the ground height at the start of the ride, so rising
            // terrain does not raise it. The inner max keeps a balloon already above it from being
            // pulled down by this limit.
            dy = std::min(o._prevSpd.y * deltaTime, std::max(_initialFootPosY + p._maxHeightRel - y, 0.0f));
        } else {
            // The floor follows the current ground. With _minHeightRel 2 and a height of 2.5, a
            // step of -0.8 is cut to -0.5; at or below the minimum the limit is 0 and the balloon
            // stops sinking. Down goes through this limit too.
            dy = std::max(o._prevSpd.y * deltaTime, std::min(p._minHeightRel - (y - ground), 0.0f));
        }
        FieldCollision::PlayerHitTestResult r = o.Collide({o._prevSpd.x * deltaTime, dy});
        engine::Vector2 next = r.newPos;
        // Lifts the balloon over rising ground, using the ground height sampled before the step.
        // It is skipped in WaitReachMinHeight, where the balloon is still below the minimum and
        // would jump straight up to it.
        if (_state == State::Controllable) next.y = std::max(next.y, ground + p._minHeightRel);
        o.MoveTo(next);
        // Counts the distance left after collision, not the distance requested, and ignores
        // backward pushes.
        _totalMoveX += std::max(next.x - at.x, 0.0f);
        isLanding = false;
        hitResult = r;
        hitResult.newPos = next;
        // Changing state comes after MoveTo because OnExit and NormalCancelState both read the
        // balloon's position.
        if (r.hitCollider != nullptr) o.ChangeState(OwnerState::NormalCancel);
        return RideFitNextState::RideFit;
    }

    // The balloon pops: Pom is shown where it was, with its collision and cursor back.
    void OnExit() override {
        RideFitBalloonBalloonBehavior& o = _owner;
        const engine::Vector3 at = o.position();
        o.PlaySound("SE_RFT_Balloon_Burst");
        // Only the model is hidden. The transform stays in use as Pom's position in the cancel
        // states, and Relocate shows the model again.
        if (engine::GameObject* m = o._balloonMdlRoot.Get()) m->SetActive(false);
        if (engine::Rigidbody2D* rb = o._playerRigidBody.Get()) rb->SetSimulated(false);
        if (IRideFitPlayerController* c = o._playerController) {
            c->SetPosition({at.x, at.y});
            if (IPomController* pom = c->pomController()) pom->SetVisible(true);
            c->SetColEnable(true);
            c->SetCursorDispEnable(true);
        }
    }

    State state() const { return _state; }

private:
    // Casts the screen point into the world as a ray and tests it against the cancel area as a
    // sphere. Without a circle or a main camera no touch counts as a tap, and the ride ends by the
    // other routes.
    bool TouchOnBalloon(engine::Vector2 screen) const {
        const WorldCircle* circle = _owner._touchCancelAreaCollision.Get();
        const engine::Camera* camera = engine::Camera::Main(_owner.world());
        if (circle == nullptr || camera == nullptr) return false;
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        float t = 0.0f;
        return Nu::Math::Intersect3DRaySphere(t, ray.origin, ray.direction, circle->center(), circle->radius) > 0;
    }

    RideFitBalloonBalloonBehavior& _owner;
    State _state = State::WaitReachMinHeight;
    float _spdY = 0.0f;
    float _totalMoveX = 0.0f;
    float _cancelTimer = 0.0f;
    // Ground height at the start of the ride; used for the ceiling only.
    float _initialFootPosY = 0.0f;
};

// ---- FreeFallCancel: the balloon was tapped; Pom falls and may act

class RideFitBalloonBalloonBehavior::FreeFallCancelState final : public IBalloonState {
public:
    explicit FreeFallCancelState(RideFitBalloonBalloonBehavior& owner) : _owner(owner) {}

    void OnEntry() override {
        const PlayerMove::Param mp =
            _owner._playerController != nullptr ? _owner._playerController->playerMoveParam() : PlayerMove::Param{};
        // Uses the player's own gravity scale and fall limit, so the fall matches a normal one;
        // without a controller default parameters apply. _prevSpd is not cleared, so the ride's
        // speed carries into the fall.
        _jumpMove.StartFreeFall(mp.jumpGravityScale, mp.fallSpdLimit, 0.0f);
        _owner.PlayBurst();
        _elapsedTime = 0.0f;
    }

    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* input) override {
        IRideFitPlayerController* c = _owner._playerController;
        const PlayerActionEvaluator* evaluator = c != nullptr ? c->actionEvaluator() : nullptr;
        const auto action = input != nullptr && evaluator != nullptr ? evaluator->Evaluate(*input)
                                                                     : PlayerActionEvaluator::ActionType::None;
        // Time is added before the action is handled, so the current step counts towards the shot
        // delay: with steps of 0.15 a shot on the first call is ignored and one on the second, at
        // 0.30, is taken.
        _elapsedTime += deltaTime;
        switch (action) {
            case PlayerActionEvaluator::ActionType::Jump:
                if (c != nullptr) c->Jump();
                // Jump and Kenobashi end the ride by their return value, whereas a shot keeps Pom
                // falling.
                return RideFitNextState::Normal;
            case PlayerActionEvaluator::ActionType::Kenobashi: return RideFitNextState::Kenobashi;
            case PlayerActionEvaluator::ActionType::KedamaShot:
                if (_elapsedTime >= kFreeFallShotDelay && c != nullptr) c->KedamaShot();
                return RideFitNextState::RideFit;
            default: return RideFitNextState::RideFit;
        }
    }

    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override {
        RideFitBalloonBalloonBehavior& o = _owner;
        // The fall has to advance first, as velocity() is blended into this step's movement just
        // below.
        _jumpMove.Update(deltaTime);
        o._prevSpd.x = (o._prevSpd.x + o.spdX()) / 2.0f;
        o._prevSpd.y = (o._prevSpd.y + _jumpMove.velocity()) / 2.0f;
        hitResult = o.Collide(o._prevSpd * deltaTime);
        o.MoveTo(hitResult.newPos);
        isLanding = hitResult.onLanding;
        // Landing is what ends the fall if the player does nothing.
        return isLanding ? RideFitNextState::Normal : RideFitNextState::RideFit;
    }

    void OnExit() override {
        if (IRideFitPlayerController* c = _owner._playerController) c->SetSystemMovePause(false);
    }

private:
    RideFitBalloonBalloonBehavior& _owner;
    JumpMove _jumpMove;
    float _elapsedTime = 0.0f;
};

// ---- NormalCancel: the ride is over; Pom jumps off

class RideFitBalloonBalloonBehavior::NormalCancelState final : public IBalloonState {
public:
    explicit NormalCancelState(RideFitBalloonBalloonBehavior& owner) : _owner(owner) {}

    void OnEntry() override {
        if (IRideFitPlayerController* c = _owner._playerController) {
            // The jump is issued once, on entry. UpdateInput and Move then both answer Normal, so
            // the ride ends whichever is called first.
            c->Jump();
            c->SetSystemMovePause(false);
        }
        _owner.PlayBurst();
    }
    RideFitNextState UpdateInput(float, const PlayerInput*) override { return RideFitNextState::Normal; }
    RideFitNextState Move(float, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override {
        isLanding = true;
        hitResult = {};
        const engine::Vector3 at = _owner.position();
        hitResult.newPos = {at.x, at.y};
        return RideFitNextState::Normal;
    }

private:
    RideFitBalloonBalloonBehavior& _owner;
};

// ---- the balloon

RideFitBalloonBalloonBehavior::RideFitBalloonBalloonBehavior() = default;
RideFitBalloonBalloonBehavior::~RideFitBalloonBalloonBehavior() = default;

void RideFitBalloonBalloonBehavior::Serialize(engine::Archive& ar) {
    ar("_playerRigidBody", _playerRigidBody);
    ar("_fitCollisionRigidBody", _fitCollisionRigidBody);
    ar("_playerColCapsule", _playerColCapsule);
    ar("_touchCancelAreaCollision", _touchCancelAreaCollision);
    ar("_balloonMdlRoot", _balloonMdlRoot);
    ar("_animator", _animator);
    ar("_failureSpdY", _failureSpdY);
    ar("_effect", _effect);
}

void RideFitBalloonBalloonBehavior::Start() { Setup(); }

void RideFitBalloonBalloonBehavior::Setup() {
    // Start, Relocate and StartRide may each come first. The guard makes sure the initial position
    // is recorded once, before a ride or a failure has moved the balloon.
    if (_setUp) return;
    _setUp = true;
    _initialLocalPos = transform().localPosition();
    if (const engine::CapsuleCollider2D* c = _playerColCapsule.Get()) {
        // Kept relative to the balloon so that Collide can shift it to the current position on
        // each test.
        _localPlayerColCapsule = ride_fit::LocalCapsuleUnScaled(*c);
    }
    _moveState = std::make_unique<MoveState>(*this);
    _freeFallCancelState = std::make_unique<FreeFallCancelState>(*this);
    _normalCancelState = std::make_unique<NormalCancelState>(*this);
    _isFailure = false;
}

void RideFitBalloonBalloonBehavior::Relocate() {
    // Needed before the next line, which would otherwise write a position that was not yet
    // recorded.
    Setup();
    transform().SetLocalPosition(_initialLocalPos);
    if (engine::Rigidbody2D* rb = _playerRigidBody.Get()) rb->SetSimulated(false);
    if (engine::Rigidbody2D* rb = _fitCollisionRigidBody.Get()) rb->SetSimulated(true);
    if (engine::GameObject* m = _balloonMdlRoot.Get()) m->SetActive(true);
    // A balloon that flew away is back at its place and waits there.
    _isFailure = false;
}

void RideFitBalloonBalloonBehavior::Fail() {
    _isFailure = true;
    if (engine::Animator* a = _animator.Get()) a->Play("Leave", 0);
}

void RideFitBalloonBalloonBehavior::Update() {
    if (!_isFailure) return;
    const engine::Vector3 at = position();
    // Moves by _failureSpdY units per second; x and z stay as they are.
    transform().SetPosition({at.x, at.y + _failureSpdY * world().clock().deltaTime(), at.z});
}

void RideFitBalloonBalloonBehavior::StartRide(const RideFitBalloonParam* param, IRideFitPlayerController* controller,
                                              IPlayerMoveSpdRatio* moveSpdRatio) {
    Setup();
    _param = param;
    _playerController = controller;
    _playerMoveSpdRatio = moveSpdRatio;
    ChangeState(OwnerState::Move);
}

void RideFitBalloonBalloonBehavior::CancelRide() {
    // Limited to Move so that a cancel or damage during a cancel state does not trigger a second
    // jump.
    if (_stateMachine.existState() && _state == OwnerState::Move) ChangeState(OwnerState::NormalCancel);
}

void RideFitBalloonBalloonBehavior::ChangeState(OwnerState state) {
    _state = state;
    switch (state) {
        case OwnerState::Move: _stateMachine.Entry(_moveState.get()); break;
        case OwnerState::FreeFallCancel: _stateMachine.Entry(_freeFallCancelState.get()); break;
        case OwnerState::NormalCancel: _stateMachine.Entry(_normalCancelState.get()); break;
    }
}

RideFitNextState RideFitBalloonBalloonBehavior::UpdateInput(float deltaTime, const PlayerInput* input) {
    IBalloonState* s = _stateMachine.state();
    // MoveState dereferences _param without a check, so this test and the one in Move must stay
    // ahead of the states.
    return s != nullptr && _param != nullptr ? s->UpdateInput(deltaTime, input) : RideFitNextState::Normal;
}

RideFitNextState RideFitBalloonBalloonBehavior::Move(float deltaTime, bool& isLanding,
                                                     FieldCollision::PlayerHitTestResult& hitResult) {
    IBalloonState* s = _stateMachine.state();
    if (s != nullptr && _param != nullptr) return s->Move(deltaTime, isLanding, hitResult);
    isLanding = true;
    hitResult = {};
    hitResult.newPos = {position().x, position().y};
    return RideFitNextState::Normal;
}

float RideFitBalloonBalloonBehavior::GroundBelow() const {
    const engine::Vector3 at = position();
    const engine::ColliderHit2D hit = FieldCollision::Raycast({at.x, at.y}, {0.0f, -1.0f});
    // With nothing below, ground counts as height 0, and the height limits are then measured from
    // there.
    return hit ? hit.point.y : 0.0f;
}

// Only computes where the capsule would end up; the caller must pass the result to MoveTo for the
// balloon to move.
FieldCollision::PlayerHitTestResult RideFitBalloonBalloonBehavior::Collide(engine::Vector2 move) const {
    const engine::Vector3 at = position();
    const engine::Vector2 p{at.x, at.y};
    FieldCollision::PlayerHitTestResult r;
    FieldCollision::PlayerHitTest(r, ride_fit::Moved(_localPlayerColCapsule, p), move, p, true,
                                  SpecialFieldCollision::ActionType::None);
    return r;
}

void RideFitBalloonBalloonBehavior::MoveTo(engine::Vector2 p) { transform().SetPosition({p.x, p.y, position().z}); }

float RideFitBalloonBalloonBehavior::spdX() const {
    const float ratio = _playerMoveSpdRatio != nullptr ? _playerMoveSpdRatio->spdRatio() : 1.0f;
    return _param != nullptr ? _param->_spdX * ratio : 0.0f;
}

void RideFitBalloonBalloonBehavior::PlaySound(const char* id) const { SoundPlayer::PlayAt(id, position()); }

void RideFitBalloonBalloonBehavior::PlayBurst() const {
    if (RideFitBalloonEffect* fx = _effect.Get()) fx->PlayBurst(position());
}
