/*
 * Computes, state by state, the point the stage camera should look at. OnEntry picks up the
 * present look-at position so that a change of state starts where the view already is, and
 * OnUpdate moves the point on for the frame or asks the owner for another state. The default and
 * hair-line states follow the player and limit only the speed of the height; the goal state plays
 * a timed tween, and the form-change state holds still until the camera blend is over. Event
 * subscriptions made in OnEntry are disposed in OnExit, because their handlers use the state
 * object.
 */
#include "stage/camera/game_camera_states.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_brain.h"
#include "engine/core/world.h"

using engine::Vector3;

// ---- Default

void GameCameraController::DefaultState::OnEntry() {
    _curCamTrg = _actualCamTrg = _owner.lookAtPosition();
    _idealY = _owner.CalcIdealY();
    _prevIsFalling = _owner._followTarget->isFalling();
    // A value at or past the ramp time means full speed, so entering while not falling starts
    // unramped, while entering in a fall starts the ramp from 0.
    _fallTime = _prevIsFalling ? 0.0f : _owner._timeForToMaxSpdAtJumping;
}

void GameCameraController::DefaultState::OnUpdate() {
    ICameraFollowTarget& target = *_owner._followTarget;
    ICameraKenobashiTarget* hairLine = target.curKenobashiTarget();
    if (hairLine != nullptr && hairLine->type() != KenobashiTargetType::Dash) {
        _owner.ChangeState(OwnerState::Kenobashi);
        return;
    }
    const float dt = _owner.deltaTime();
    const float rampTime = _owner._timeForToMaxSpdAtJumping;
    float ramp = 1.0f;
    // The time is advanced before the share is taken: with a ramp of 1 s and steps of 0.125 s the
    // shares are 0.125, 0.25 and so on, and 1 from the eighth step. A ramp time of 0 skips the
    // block, so there is no division by zero.
    if (_fallTime < rampTime) {
        _fallTime += dt;
        if (_fallTime < rampTime) ramp = _fallTime / rampTime;
    }
    const bool falling = target.isFalling();
    // Reset after the share was computed, so the first falling frame still uses the old share and
    // the slow start shows from the next one.
    if (falling && !_prevIsFalling) _fallTime = 0.0f;
    _prevIsFalling = falling;

    const engine::Vector2 velocity = target.moveVelocity();
    // Rising: hold the height so a jump does not drag the view up.
    _idealY = (target.isLanding() || velocity.y < 0.0f) ? _owner.CalcIdealY() : _curCamTrg.y;
    // The second term lets the view keep up with a fast fall: at a fall speed of 10 with an offset
    // of 1 it may move 11 per second even while the ramp is low.
    const float speed = std::max(ramp * _owner._moveSpdY, std::fabs(velocity.y) + _owner._moveSpdYOfs);

    const Vector3 follow = target.camFollowPosition();
    bool arrive = false;
    _curCamTrg = {follow.x + _owner._defaultOffset.x, ToIdealPos(_idealY, _curCamTrg.y, speed, dt, arrive),
                  follow.z + _owner._defaultOffset.z};
    // The correction goes into _curCamTrg and so carries over to the next frame; the system offset
    // is added only to _actualCamTrg, so it cannot pile up.
    _owner.ExecFramingConstraint(_curCamTrg);
    _actualCamTrg = _curCamTrg + _owner.CalcSystemCamLookAtOfs();
}

// ---- Kenobashi (hair line)

void GameCameraController::KenobashiState::OnEntry() {
    ICameraFollowTarget& target = *_owner._followTarget;
    _kenobashiTarget = target.curKenobashiTarget();
    _targetType = _kenobashiTarget != nullptr ? _kenobashiTarget->type() : KenobashiTargetType::Dash;
    _curCamTrg = _actualCamTrg = _owner.lookAtPosition();
    switch (_targetType) {
        case KenobashiTargetType::Hook:
            _idealY = _owner.lookAtPosition().y;
            _enableFramingConstraint = true;
            // Starting from the current distance lets a zoom that is still running be replaced
            // without a jump.
            _owner._camDistAnm.Start(_owner._camDistAnm.value(), _owner._defaultCamDist + _owner._swingAddCamDist,
                                     CurveOrLinear(_owner._toSwingCamDistAnmCurve), _owner._toSwingCamDistTime);
            break;
        case KenobashiTargetType::Pole:
            // The framing flag keeps the value of the previous entry.
            _waitPlayerMoveForNormalPole = true;
            _onPolePullDisposer = target.onPolePull().Subscribe([this](engine::rx::Unit) {
                _waitPlayerMoveForNormalPole = false;
            });
            _idealY = _owner.lookAtPosition().y;
            break;
        case KenobashiTargetType::GuruguruPole:
            _enableFramingConstraint = true;
            break;
        default:
            _enableFramingConstraint = false;
            break;
    }
}

void GameCameraController::KenobashiState::OnUpdate() {
    ICameraFollowTarget& target = *_owner._followTarget;
    // Letting go in mid-air is not enough to leave: the player must also have landed.
    if (!target.isBusyKenobashi() && target.isLanding()) {
        _owner._camDistAnm.Start(_owner._camDistAnm.value(), _owner._defaultCamDist,
                                 CurveOrLinear(_owner._toDefaultCamDistAnmCurve), _owner._toDefaultCamDistTime);
        _owner.ChangeState(OwnerState::Default);
        return;
    }
    const float speed = _owner._moveSpdY;
    const Vector3 follow = target.camFollowPosition();
    float x = follow.x + _owner._defaultOffset.x;
    switch (_targetType) {
        case KenobashiTargetType::Hook:
            // While the swing goes up, the last ideal height is kept, not pinned to the current
            // one as in the default state, so the view may still be moving towards it.
            if (target.moveVelocity().y < 0.0f) _idealY = _owner.CalcIdealY();
            break;
        case KenobashiTargetType::Pole:
            _idealY = _waitPlayerMoveForNormalPole ? _curCamTrg.y : _owner.CalcIdealY();
            break;
        case KenobashiTargetType::Dash:
            _idealY = _owner.CalcIdealY();
            break;
        case KenobashiTargetType::GuruguruPole:
            if (_kenobashiTarget != nullptr) {
                const Vector3 lookAt = _kenobashiTarget->lookAt();
                _idealY = lookAt.y;
                // Keeps the view from falling left of the pole's point: with that point at x = 10,
                // a follow x of 8 gives 10 and one of 12 gives 12.
                x = std::max(lookAt.x, x);
            }
            break;
    }
    bool arrive = false;
    _curCamTrg = {x, ToIdealPos(_idealY, _curCamTrg.y, speed, _owner.deltaTime(), arrive),
                  follow.z + _owner._defaultOffset.z};
    _actualCamTrg = _curCamTrg + _owner.CalcSystemCamLookAtOfs();
    // Taken after the point was read: the correction shows from the next frame on.
    if (_enableFramingConstraint) _owner.ExecFramingConstraint(_curCamTrg);
}

void GameCameraController::KenobashiState::OnExit() {
    _kenobashiTarget = nullptr;
    _onPolePullDisposer.Dispose();
}

// ---- Goal fit

void GameCameraController::GoalFitState::PosAnm::Start(Vector3 from, Vector3 to, const engine::AnimationCurve* curve,
                                                      float time) {
    _from = from;
    _to = to;
    _interpolateCurve = curve;
    _anmTime = time;
    _curTime = 0.0f;
    _isBusy = true;
}

Vector3 GameCameraController::GoalFitState::PosAnm::Update(float deltaTime) {
    // When the time is up the end point is returned as it is, without asking the curve. A duration
    // of 0 ends on the first call, so the division below is reached only with a positive duration.
    if (_isBusy) {
        _curTime += deltaTime;
        _isBusy = _curTime < _anmTime;
    }
    if (!_isBusy) return _to;
    const float f = _curTime / _anmTime;
    const float k = _interpolateCurve != nullptr ? _interpolateCurve->Evaluate(f) : f;
    return Vector3::Lerp(_from, _to, k);
}

void GameCameraController::GoalFitState::OnEntry() {
    _owner._enableSmoother = false;  // off without a reset
    _curCamTrg = _owner.lookAtPosition();
    const GoalFitParam& p = _owner._goalFitParam;
    _posAnm.Start(_curCamTrg, _owner._onCamMoveToGoalFitEventArg, CurveOrLinear(p._toPreFitInterpolateCurve),
                  p._toPreFitTime);
    if (_owner._gameEvent != nullptr) {
        _onFitEventDisposer = _owner._gameEvent->onCamMoveToPostGoalFit().Subscribe([this](Vector3 to) {
            const GoalFitParam& param = _owner._goalFitParam;
            // Starts from where the view is now, so this may cut into the first move before it
            // ends.
            _posAnm.Start(_owner.lookAtPosition(), to, CurveOrLinear(param._toPostFitInterpolateCurve),
                          param._toPostFitTime);
        });
    }
}

void GameCameraController::GoalFitState::OnUpdate() { _curCamTrg = _posAnm.Update(_owner.deltaTime()); }

void GameCameraController::GoalFitState::OnExit() {
    _onFitEventDisposer.Dispose();
    _owner.SetEnableSmoother(true);
}

// ---- Button change (the form-change intro)

void GameCameraController::ButtonChangeState::OnEntry() {
    _state = State::WaitGoToGameCame;
    _blendStartWait = 0.0f;
    _curCamTrg = _owner.lookAtPosition();
    if (engine::GameObject* intro = _owner._buttonChangeVirtualCamera.Get()) intro->SetActive(true);
    if (_owner._gameEvent != nullptr) {
        _eventDisposer = _owner._gameEvent->onGoToMainGameCamera().Subscribe([this](engine::rx::Unit) {
            if (engine::GameObject* intro = _owner._buttonChangeVirtualCamera.Get()) intro->SetActive(false);
            // The blend need not have begun when the event arrives, so its start is awaited before
            // its end; otherwise an idle brain would look like a finished blend.
            _state = State::WaitBlendingStart;
        });
    }
}

void GameCameraController::ButtonChangeState::OnUpdate() {
    // A stage without an intro camera has nothing to show: the game camera takes over.
    if (!_owner._buttonChangeVirtualCamera) {
        _owner.ChangeState(OwnerState::Default);
        return;
    }
    engine::CameraBrain* brain = _owner.rigBrain();
    const bool blending = brain != nullptr && brain->isBlending();
    if (_state == State::WaitBlendingStart) {
        // Without a brain there is no blend to wait for; a rig that cuts never starts one.
        _blendStartWait += _owner.deltaTime();
        // Tested before the time limit, so a blend that starts in the very frame the limit is
        // reached is still waited for.
        if (blending) {
            _state = State::WaitBlendingComplete;
        } else if (brain == nullptr || _blendStartWait >= _owner._buttonChangeBlendStartWaitTime) {
            _owner.ChangeState(OwnerState::Default);
        }
    } else if (_state == State::WaitBlendingComplete) {
        if (!blending) _owner.ChangeState(OwnerState::Default);
    }
}

void GameCameraController::ButtonChangeState::OnExit() { _eventDisposer.Dispose(); }
