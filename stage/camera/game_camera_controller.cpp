/*
 * Moves the camera's look-at point once per frame. Start measures the rig and builds the state
 * objects, Initialize then attaches the target and the event hub and enters the first state, and
 * from there UpdateFrame does the work: it finds the floor, advances the animated offsets, lets
 * the current state propose a point, smooths it and blends it in after a state change. Events from
 * the hub only change the state, the offsets or the pause flag. The states share the controller's
 * helpers for height, framing and distance.
 */
#include "stage/camera/game_camera_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/curve_field.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/camera/game_camera_states.h"
#include "stage/camera/stage_camera_host.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The display frame as a plain record for the scene file.
struct VolumeParamRecord {
    Vector2 _defaultDispFrameMin;
    Vector2 _defaultDispFrameMax;
    void Serialize(engine::Archive& ar) {
        ar("_defaultDispFrameMin", _defaultDispFrameMin);
        ar("_defaultDispFrameMax", _defaultDispFrameMax);
    }
};

}  // namespace

// Null stands for a straight line. The pointer refers to the argument itself, not to a copy, so a
// temporary must not be passed.
const engine::AnimationCurve* GameCameraController::CurveOrLinear(const engine::AnimationCurve& curve) {
    return curve.length() > 0 ? &curve : nullptr;
}

void GameCameraController::GoalFitParam::Serialize(engine::Archive& ar) {
    ar("_toPreFitTime", _toPreFitTime);
    ar("_toPreFitInterpolateCurve", _toPreFitInterpolateCurve);
    ar("_toPostFitTime", _toPostFitTime);
    ar("_toPostFitInterpolateCurve", _toPostFitInterpolateCurve);
}

GameCameraController::GameCameraController() = default;
GameCameraController::~GameCameraController() = default;

void GameCameraController::Serialize(engine::Archive& ar) {
    ar("_lookAt", _lookAt);
    ar("_follow", _follow);
    ar("_moveSpdY", _moveSpdY);
    ar("_moveSpdYOfs", _moveSpdYOfs);
    ar("_timeForToMaxSpdAtJumping", _timeForToMaxSpdAtJumping);
    // The record is filled from the present values and the param rebuilt from it afterwards, so
    // the same code serves whether the archive reads or writes.
    VolumeParamRecord volume{_volumeParam.defaultDispFrameMin(), _volumeParam.defaultDispFrameMax()};
    ar("_volumeParam", volume);
    _volumeParam = VolumeParam(volume._defaultDispFrameMin, volume._defaultDispFrameMax);
    ar("_smoothHistoryNum", _smoothHistoryNum);
    ar("_flyingEnemyThreshold", _flyingEnemyThreshold);
    ar("_camStateChangeTransitionTime", _camStateChangeTransitionTime);
    ar("_goalFitParam", _goalFitParam);
    ar("_swingAddCamDist", _swingAddCamDist);
    ar("_toSwingCamDistAnmCurve", _toSwingCamDistAnmCurve);
    ar("_toSwingCamDistTime", _toSwingCamDistTime);
    ar("_toDefaultCamDistAnmCurve", _toDefaultCamDistAnmCurve);
    ar("_toDefaultCamDistTime", _toDefaultCamDistTime);
    ar("_camHintInterpolateAnmCurve", _camHintInterpolateAnmCurve);
    ar("_buttonChangeVirtualCamera", _buttonChangeVirtualCamera);
    ar("_buttonChangeBlendStartWaitTime", _buttonChangeBlendStartWaitTime);
}

void GameCameraController::Start() {
    engine::Camera* camera = engine::Camera::Main(world());
    _camera = engine::Ref<engine::Camera>(camera);
    if (camera != nullptr) _rigBrain = engine::Ref<engine::CameraBrain>(camera->gameObject().GetComponent<engine::CameraBrain>());
    // The controller stays idle in Null until Initialize picks a state; UpdateFrame returns at
    // once before then.
    _state = OwnerState::Null;
    _defaultY = _minY = transform().position().y;
    _enableSmoother = true;
    _valueSmootherX = std::make_unique<ValueSmoother>(_smoothHistoryNum);
    _valueSmootherY = std::make_unique<ValueSmoother>(_smoothHistoryNum);
    _valueSmootherZ = std::make_unique<ValueSmoother>(_smoothHistoryNum);
    if (_lookAt && _follow) {
        // The scene's own placement defines the rig. With the follow point at (0, 3, -10) and the
        // look-at point at (0, 3, 0), the distance is 10 and the direction (0, 0, -1).
        Vector3 d = _follow.Get()->transform().position() - _lookAt.Get()->transform().position();
        _defaultCamDist = d.magnitude();
        _toCamPosDir = d.normalized();
    } else {
        engine::Log::Dev("GameCameraController '" + name() + "': the look-at or the follow point is not set");
    }
    // With these starting values CalcSystemCamLookAtOfs gives a zero offset until a distance or
    // hint animation starts.
    _camDistAnm.Set(_defaultCamDist);
    _camDistOfsAnm.Set(0.0f);
    _camLookAtOfsAnm.Set(Vector2::zero());
    // Each state object is built once with a reference to this controller and reused for every
    // later entry.
    _defaultState = std::make_unique<DefaultState>(*this);
    _kenobashiState = std::make_unique<KenobashiState>(*this);
    _goalFitState = std::make_unique<GoalFitState>(*this);
    _nullState = std::make_unique<NullState>(*this);
    _buttonChange = std::make_unique<ButtonChangeState>(*this);
    _started = true;
}

void GameCameraController::Initialize(ICameraFollowTarget* followTarget, GameEventDispatcher* gameEvent) {
    Initialize(followTarget, gameEvent, StageCameraHost::PomType());
}

void GameCameraController::Initialize(ICameraFollowTarget* followTarget, GameEventDispatcher* gameEvent,
                                      PlayerType pomType) {
    // Start creates the state objects and smoothers, so an earlier call has nothing to work with
    // and is dropped rather than kept for later.
    if (!_started) {
        engine::Log::Dev("GameCameraController '" + name() + "': Initialize before Start; ignored");
        return;
    }
    if (followTarget == nullptr || !_lookAt) {
        engine::Log::Dev("GameCameraController '" + name() + "': Initialize without a target or a look-at point; ignored");
        return;
    }
    _followTarget = followTarget;
    _gameEvent = gameEvent;
    _defaultOffset = lookAtPosition() - followTarget->camFollowPosition();
    // The look-at point's height is taken as its height above ground, which counts the ground at
    // the start as y 0. At height 3, a floor at y 2 later asks for a look-at height of 5.
    _offsetYFromGround = lookAtPosition().y;

    auto& bag = disposables();
    // The callbacks capture this, so their subscriptions go into the component's bag instead of
    // being held loosely.
    followTarget->onWarp().Subscribe([this](float dx) { OnWarp(dx); }).AddTo(bag);
    if (gameEvent != nullptr) {
        // First lets a single event through, so only the first down event and the first goal move
        // reach the controller.
        gameEvent->onDownPlayer().First().Subscribe([this](GameEventDispatcher::DownType t) { OnDownPlayer(t); }).AddTo(bag);
        gameEvent->onCamMoveToGoalFit().First().Subscribe([this](Vector3 p) { OnCamMoveToGoalFit(p); }).AddTo(bag);
        gameEvent->onEnterCamHintArea()
            .Subscribe([this](const GameCameraHintAreaParam& p) { OnEnterCamHintArea(p); })
            .AddTo(bag);
        gameEvent->onExitCamHintArea()
            .Subscribe([this](const GameCameraHintAreaParam& p) { OnExitCamHintArea(p); })
            .AddTo(bag);
        gameEvent->pause().Subscribe([this](bool p) { _systemPause = p; }).AddTo(bag);
    }
    ChangeState(pomType != PlayerType::Normal ? OwnerState::ButtonChange : OwnerState::Default);
}

// Restarts the blend that UpdateFrame runs after a state change. The look-at point and its
// velocity are recorded before the new state is entered, because they describe the motion the
// blend has to continue.
void GameCameraController::ChangeState(OwnerState s) {
    CamState* next = StateObject(s);
    // Before Start there are no state objects, and the request is ignored with the current state
    // kept.
    if (next == nullptr) return;
    _ellapsedTimeFromCamStateChange = 0.0f;
    _lookAtOnCamStateChange = lookAtPosition();
    _velocityOnCamStateChange = _prevCamMoveVelocity;
    _stateMachine.Entry(next);
    _state = s;
    engine::Trace::Write("camera", std::string("state ") + StateName(s));
}

GameCameraController::CamState* GameCameraController::StateObject(OwnerState s) const {
    switch (s) {
        case OwnerState::Default: return _defaultState.get();
        case OwnerState::Kenobashi: return _kenobashiState.get();
        case OwnerState::GoalFit: return _goalFitState.get();
        case OwnerState::ButtonChange: return _buttonChange.get();
        case OwnerState::Null: return _nullState.get();
    }
    return nullptr;
}

void GameCameraController::LateUpdate() { UpdateFrame(deltaTime()); }

// The machine is declared before the state objects and so is destroyed after them. Leaving the
// current state here happens while they still exist.
void GameCameraController::OnDestroy() { _stateMachine.Exit(); }

float GameCameraController::deltaTime() const { return world().clock().deltaTime(); }

// Without a look-at object the world origin is returned, and SetLookAtPosition does nothing.
Vector3 GameCameraController::lookAtPosition() const {
    engine::GameObject* o = _lookAt.Get();
    return o != nullptr ? o->transform().position() : Vector3::zero();
}

void GameCameraController::SetLookAtPosition(Vector3 p) {
    if (engine::GameObject* o = _lookAt.Get()) o->transform().SetPosition(p);
}

Vector3 GameCameraController::actualLookAt() const { return lookAtPosition(); }

engine::CameraBrain* GameCameraController::rigBrain() const { return _rigBrain.Get(); }

void GameCameraController::UpdateFrame(float dt) {
    // The two pause flags are independent: one is set through SetPause, the other by the hub's
    // pause event, and either stops the frame before any timer advances.
    if (_state == OwnerState::Null || _isPause || _systemPause) return;
    if (_followTarget == nullptr || !_stateMachine.existState()) return;

    // Floor watch: the lowest allowed height follows the floor under the target.
    const Nu::Math::AABB2D foot = _followTarget->footCollision();
    const Vector2 footCenter = (foot.min + foot.max) * 0.5f;
    engine::ColliderHit2D floor =
        engine::Physics2D::Raycast(footCenter, {0.0f, -1.0f}, engine::Physics2D::kInfinity, kFloorWatchMask);
    // A collider counts as floor only if its top lies below the top of the foot box. With the foot
    // box from 2.0 to 2.4, a top at 2.1 counts and one at 3.0 does not. When nothing qualifies,
    // the last height is kept; a qualifying floor may lower it as well as raise it.
    if (floor && floor.collider->bounds().max.y < foot.max.y) _minY = floor.point.y;

    // Advanced before the state runs, so a state that reads these values gets this frame's.
    _camDistAnm.Update(dt);
    _camDistOfsAnm.Update(dt);
    _camLookAtOfsAnm.Update(dt);

    const Vector3 prev = lookAtPosition();
    _stateMachine.Update();
    // Read after the update, since a state may have handed over to another during it. With no
    // state left the point stays where it was.
    CamState* cur = _stateMachine.state();
    Vector3 p = cur != nullptr ? cur->curCamTrg() : prev;

    if (_enableSmoother) {
        p.x = _valueSmootherX->Update(p.x);
        p.y = _valueSmootherY->Update(p.y);
        p.z = _valueSmootherZ->Update(p.z);
    }

    // A transition time of zero never enters this branch, so the division below cannot be by zero.
    if (_ellapsedTimeFromCamStateChange < _camStateChangeTransitionTime) {
        _ellapsedTimeFromCamStateChange += dt;
        float t = std::min(1.0f, _ellapsedTimeFromCamStateChange / _camStateChangeTransitionTime);
        // The blend starts from where the old motion would have led, not from a fixed point, so
        // the camera does not halt on a change. Starting at x 10 with velocity 4 and a transition
        // of 0.5, after 0.25 seconds the prediction is 11 and t is 0.5; a state asking for 13 gets
        // 12.
        Vector3 predicted = _lookAtOnCamStateChange + _velocityOnCamStateChange * _ellapsedTimeFromCamStateChange;
        p = Vector3::Lerp(predicted, p, t);
    }

    SetLookAtPosition(p);
    TraceFollow(dt);
    // A frame without time (a pause step, a second update in one frame) keeps the
    // last velocity instead of dividing by zero.
    if (dt > 0.0f) _prevCamMoveVelocity = (p - prev) / dt;
}

void GameCameraController::TraceFollow(float dt) {
    _traceElapsed += dt;
    // The frame nearest each full second.
    if (_traceElapsed + 0.5f * dt < kTraceInterval) return;
    // Subtracting the interval keeps the remainder, so the lines do not drift. With steps of 0.3
    // the first comes at 0.9 and leaves -0.1, and the next comes at 2.1.
    _traceElapsed -= kTraceInterval;
    // Tested after the counter has moved on, so the rhythm holds while tracing is off.
    if (!engine::Trace::enabled()) return;
    const Nu::Math::AABB2D foot = _followTarget->footCollision();
    const Vector2 body = (foot.min + foot.max) * 0.5f;
    char text[96];
    if (const engine::Camera* cam = engine::Camera::main()) {
        const Vector3 vp = cam->WorldToViewportPoint(Vector3{body.x, body.y, 0.0f});
        std::snprintf(text, sizeof text, "look-at x %.2f, pom x %.2f, pom viewport x %.3f",
                      static_cast<double>(lookAtPosition().x), static_cast<double>(body.x), static_cast<double>(vp.x));
    } else {
        std::snprintf(text, sizeof text, "look-at x %.2f, pom x %.2f", static_cast<double>(lookAtPosition().x),
                      static_cast<double>(body.x));
    }
    engine::Trace::Write("camera", text);
}

const char* GameCameraController::StateName(OwnerState s) {
    switch (s) {
        case OwnerState::Default: return "Default";
        case OwnerState::Kenobashi: return "Kenobashi";
        case OwnerState::GoalFit: return "GoalFit";
        case OwnerState::ButtonChange: return "ButtonChange";
        case OwnerState::Null: return "Null";
    }
    return "?";
}

// Works with the distance left after this step. From 2 toward 5 at speed 10 and dt 0.1, 2 remain
// and the result is 3; from 4.5 nothing remains, so it returns exactly 5 and sets arrive. The sign
// is restored at the end, so from 8 the result is 7.
float GameCameraController::ToIdealPos(float idealPos, float curPos, float speed, float dt, bool& arrive) {
    float rest = std::fabs(idealPos - curPos) - dt * speed;
    arrive = rest <= 0.0f;
    if (arrive) return idealPos;
    return idealPos > curPos ? idealPos - rest : idealPos + rest;
}

float GameCameraController::CalcIdealY() const {
    if (_followTarget == nullptr) return _minY;
    // A target that works out its own height is followed directly, without the ground offset, but
    // still not below _minY.
    if (_followTarget->calcIdealYSelf()) return std::max(_followTarget->camFollowPosition().y, _minY);

    const Nu::Math::AABB2D foot = _followTarget->footCollision();
    const Vector2 center = (foot.min + foot.max) * 0.5f;
    const Vector2 size = foot.max - foot.min;
    const Vector2 down{0.0f, -1.0f};
    const float inf = engine::Physics2D::kInfinity;
    // The whole foot box is swept down, not a single ray, so a ledge under just one edge of the
    // target still counts. Field, enemy and fallback ground are cast separately because their hits
    // are weighed differently below.
    engine::ColliderHit2D field = engine::Physics2D::BoxCast(center, size, 0.0f, down, inf, kFieldMask);
    engine::ColliderHit2D enemy = engine::Physics2D::BoxCast(center, size, 0.0f, down, inf, kEnemyMask);
    engine::ColliderHit2D ground = engine::Physics2D::BoxCast(center, size, 0.0f, down, inf, kFallbackGroundMask);

    float y;
    if (enemy) {
        // An enemy close to the field is ignored in favour of the field, so the camera does not
        // bob over walkers. With a threshold of 2 and the field at 0, an enemy at 1.5 gives the
        // field's height and one at 5 the height of the hit on the enemy. Without a field below,
        // the enemy's hit is used.
        const bool lowEnemy = field && enemy.transform() != nullptr &&
                              enemy.transform()->position().y - field.point.y <= _flyingEnemyThreshold;
        y = (lowEnemy ? field.point.y : enemy.point.y) + _offsetYFromGround;
    } else if (field) {
        y = field.point.y + _offsetYFromGround;
    } else {
        y = _defaultY;
    }
    // The exact comparison works because y was just assigned from _defaultY when nothing was hit.
    // It also holds if a computed height equals the default, and then the fallback ground decides
    // too.
    if (y == _defaultY && ground) y = ground.point.y + _offsetYFromGround;
    return std::max(y, _minY);
}

float GameCameraController::CalcIdealY(float x, float y) const {
    engine::ColliderHit2D hit =
        engine::Physics2D::Raycast({x, y}, {0.0f, -1.0f}, engine::Physics2D::kInfinity, kFloorWatchMask);
    // With no floor below the point, the lowest allowed height is the answer.
    if (!hit) return _minY;
    return std::max(hit.point.y + _offsetYFromGround, _minY);
}

bool GameCameraController::ExecFramingConstraint(Vector3& camTrg) const {
    engine::Camera* camera = _camera.Get();
    if (_followTarget == nullptr || camera == nullptr) return false;
    const Nu::Math::AABB2D view = _followTarget->viewVolume();
    // The frame is computed for the rig's default distance, so swing and hint zooms do not shift
    // the limits.
    const Vector3 camPos = camTrg + _toCamPosDir * _defaultCamDist;
    const Nu::Math::AABB2D frame = _volumeParam.CalcFrameAreaInWorld(
        camPos, camera->transform().rotation(), camera->projectionMatrix(), _defaultCamDist);
    float d = 0.0f;
    // Only one side is corrected, and the top goes first when the view box is taller than the
    // frame. A view top at 9 against a frame top at 8 moves the target up by 1; a view bottom at 1
    // against a frame bottom at 2 moves it down by 1.
    if (view.max.y > frame.max.y) {
        d = view.max.y - frame.max.y;
    } else if (view.min.y < frame.min.y) {
        d = view.min.y - frame.min.y;
    }
    const bool corrected = !engine::Mathf::Approximately(d, 0.0f);
    if (corrected) camTrg.y += d;
    camTrg.y = std::max(camTrg.y, _minY);
    // The result speaks of the frame correction alone; the clamp to _minY may change the height
    // even when it is false.
    return corrected;
}

Vector3 GameCameraController::CalcSystemCamLookAtOfs() const {
    const Vector2 ofs = _camLookAtOfsAnm.value();
    // The follow point moves rigidly with the look-at point, so a change of distance is made by
    // shifting both along the view axis. With a default of 10, an animated distance of 12 and a
    // hint offset of 1, the shift is 3 away from the stage.
    return Vector3{ofs.x, ofs.y, 0.0f} +
           _toCamPosDir * (_camDistAnm.value() + _camDistOfsAnm.value() - _defaultCamDist);
}

void GameCameraController::SetEnableSmoother(bool on) {
    // Only a switch from off to on resets the smoothers, to the current point, so that values from
    // before the pause in smoothing cannot pull the camera back. The three are created together,
    // so testing one is enough.
    if (on && !_enableSmoother && _valueSmootherX) {
        const Vector3 p = lookAtPosition();
        _valueSmootherX->Reset(p.x);
        _valueSmootherY->Reset(p.y);
        _valueSmootherZ->Reset(p.z);
    }
    _enableSmoother = on;
}

void GameCameraController::OnWarp(float warpDeltaX) {
    // Warps are horizontal, so only the x history is shifted.
    if (_valueSmootherX) _valueSmootherX->Warp(warpDeltaX);
    // Ends a running blend, whose recorded start point still lies on the old side of the warp.
    _ellapsedTimeFromCamStateChange = _camStateChangeTransitionTime;
    UpdateFrame(deltaTime());
    // Snap the main camera so the rig shows no slide across the warp.
    engine::Camera* camera = _camera.Get();
    engine::GameObject* follow = _follow.Get();
    if (camera != nullptr && follow != nullptr) camera->transform().SetPosition(follow->transform().position());
}

void GameCameraController::OnDownPlayer(GameEventDispatcher::DownType type) {
    // A fall into a pit freezes the camera for good; the machine keeps its state.
    if (type == GameEventDispatcher::DownType::Naraku) {
        // Set directly rather than through ChangeState, so no new state is entered and no blend
        // begins; UpdateFrame just stops. Other kinds of down event change nothing here.
        _state = OwnerState::Null;
        engine::Trace::Write("camera", "state Null");
    }
}

void GameCameraController::OnCamMoveToGoalFit(Vector3 camTrg) {
    // Stored before the change of state, so the position is already there when the goal state is
    // entered.
    _onCamMoveToGoalFitEventArg = camTrg;
    ChangeState(OwnerState::GoalFit);
}

void GameCameraController::OnEnterCamHintArea(const GameCameraHintAreaParam& param) {
    // Both animations start from their current values, so entering an area while an earlier change
    // is still running causes no jump.
    _camLookAtOfsAnm.Start(_camLookAtOfsAnm.value(), param.camLookAtOffset(), CurveOrLinear(_camHintInterpolateAnmCurve),
                           param.transitionTime());
    _camDistOfsAnm.Start(_camDistOfsAnm.value(), param.camDistOffset(), CurveOrLinear(_camHintInterpolateAnmCurve),
                         param.transitionTime());
}

void GameCameraController::OnExitCamHintArea(const GameCameraHintAreaParam& param) {
    // The way back leads to zero whichever area was left; param supplies only the time.
    _camLookAtOfsAnm.Start(_camLookAtOfsAnm.value(), Vector2::zero(), CurveOrLinear(_camHintInterpolateAnmCurve),
                           param.transitionTime());
    _camDistOfsAnm.Start(_camDistOfsAnm.value(), 0.0f, CurveOrLinear(_camHintInterpolateAnmCurve), param.transitionTime());
}
