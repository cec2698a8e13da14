/*
 * Runs the cannon ride with two state variables: _state covers the whole ride from aiming to
 * finish, and _moveStatus covers the flight, the roll, the stand-up and Pom's jump inside
 * State::Move. Start records the scene's poses and Relocate restores them. After OnFit, Update
 * swings the barrel and times the shot, UpdateInput turns taps into shots, and Move steps the
 * bodies. When Move brings _moveStatus back to Stop, Update sets Finish and UpdateInput then hands
 * Pom back with Normal. CancelCore is the other way out; a pirate already moving is then stepped
 * from Update.
 */
#include "actions/ride/cannon/ride_fit_cannon.h"

#include <cmath>

#include "actions/ride/cannon/ride_fit_cannon_fit_evaluator.h"
#include "actions/ride/ride_fit_capsule.h"
#include "actions/ride/ride_fit_judge.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "player/player.h"
#include "player/presentation/i_pom_controller.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

namespace {
// The pirate flies head first: his up axis along the flight.
constexpr float kHeadFirstRad = 4.712389f;
// 180 / pi: multiplying turns radians into degrees, dividing turns degrees into radians. Both
// directions are used below.
constexpr float kRadToDeg = 57.29578f;
// The cannon's shot animation releases the pirate from this point on.
constexpr float kShootReleaseTime = 0.3f;

// Gives null for an empty reference, so callers test the result and the ride keeps running with
// scene parts missing.
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.Get();
    return g != nullptr ? &g->transform() : nullptr;
}
}  // namespace

void RideFitCannon::Serialize(engine::Archive& ar) {
    ar("_cannonObj", _cannonObj);
    ar("_cannonAnimator", _cannonAnimator);
    ar("_pirateObj", _pirateObj);
    ar("_pirateAnimator", _pirateAnimator);
    ar("_pirateModel", _pirateModel);
    ar("_barrelRotateAxis", _barrelRotateAxis);
    ar("_playerCol", _playerCol);
    ar("_pirateHead", _pirateHead);
    ar("_colliderForTerrain", _colliderForTerrain);
    ar("_cannonFitEvaluator", _cannonFitEvaluator);
    ar("_pirateFitEvaluator", _pirateFitEvaluator);
    // The key "_param" carries the asset path; the _param pointer itself is filled in by Start or
    // SetParam.
    ar("_param", _paramPath);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitEffectPos", _fitEffectPos);
}

// Tuning handed in through SetParam before this runs is kept, and the asset is loaded only when
// there is none. A failed load leaves _param null, which the other methods check for.
void RideFitCannon::Start() {
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<RideFitCannonParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("RideFitCannon '" + name() + "': no tuning '" + _paramPath + "'");
    }
    RideFitJudge::Bind(
        {_cannonFitEvaluator.Get(), _pirateFitEvaluator.Get()}, [this](bool forPirate) { OnEvaluate(forPirate); },
        disposables());
    // Measured once here; StepFlying moves this local capsule to the pirate's head for each
    // terrain test.
    if (const engine::CapsuleCollider2D* c = _colliderForTerrain.Get()) {
        _localCapsuleForTerrain = ride_fit::LocalCapsuleUnScaled(*c);
    }
    if (engine::Transform* barrel = TransformOf(_barrelRotateAxis)) {
        _initialBarrelRotateAxisLocalRotate = barrel->localRotation();
    }
    if (engine::Transform* pirate = TransformOf(_pirateObj)) {
        engine::Transform* parent = pirate->parent();
        // The parent is kept because Relocate hangs the pirate under the barrel, and the shot has
        // to take him out again.
        _initialPirateObjParent = engine::Ref<engine::GameObject>(parent != nullptr ? &parent->gameObject() : nullptr);
        _initialPirateObjLocalRotate = pirate->localRotation();
        _initialPirateObjLocalPosition = pirate->localPosition();
    }
    if (_barrelRotateAxis.Get() == nullptr || _pirateObj.Get() == nullptr || _pirateHead.Get() == nullptr) {
        engine::Log::Dev("RideFitCannon '" + name() + "': the barrel, the pirate or his head is missing");
    }
    // Must come after the poses above are recorded, since it writes them back; earlier it would
    // overwrite the scene's poses with default values.
    Relocate();
}

// Brings the ride back to its waiting state, both at start and whenever the cannon is placed
// again.
void RideFitCannon::Relocate() {
    _isFitAlready = false;
    _isEnablePlayerInput = false;
    _isRidingPlayer = false;
    _moveStatus = MoveStatus::Stop;
    // Stops a riderless flight still running from Update, which would otherwise carry the pirate
    // away from the pose restored below.
    _pirateRoutine = false;
    engine::Transform* barrel = TransformOf(_barrelRotateAxis);
    if (barrel != nullptr) barrel->SetLocalRotation(_initialBarrelRotateAxisLocalRotate);
    if (engine::Transform* pirate = TransformOf(_pirateObj)) {
        if (barrel != nullptr) pirate->SetParent(barrel, false);
        pirate->SetLocalRotation(_initialPirateObjLocalRotate);
        pirate->SetLocalPosition(_initialPirateObjLocalPosition);
        if (engine::Transform* model = TransformOf(_pirateModel)) {
            model->SetParent(pirate, false);
            model->SetLocalRotation(engine::Quaternion::identity());
            // Lowers the model by the barrel axis's own local height: with the axis at y 1.5 the
            // model sits at -1.5. StepFlying sets this y back to 0 on impact.
            model->SetLocalPosition({0.0f, barrel != nullptr ? -barrel->localPosition().y : 0.0f, 0.0f});
        }
    }
    if (engine::GameObject* col = _playerCol.Get()) col->SetActive(false);
    for (RideFitCannonFitEvaluator* e : {_cannonFitEvaluator.Get(), _pirateFitEvaluator.Get()}) {
        // Both triggers are switched on again so that a cannon placed anew can be judged.
        if (e != nullptr) e->gameObject().SetActive(true);
    }
    _state = State::Idle;
}

// Cannon and pirate share state names, so one call keeps them in step; a missing animator is
// skipped.
void RideFitCannon::PlayBoth(const char* state) {
    if (engine::Animator* a = _cannonAnimator.Get()) a->Play(state, 0);
    if (engine::Animator* a = _pirateAnimator.Get()) a->Play(state, 0);
}

// The cannon's trigger only plays an animation and leaves _state and _isFitAlready alone, so a
// failed touch does not use up the ride here.
void RideFitCannon::OnEvaluate(bool forPirate) {
    if (!forPirate) {
        PlayBoth("Fail");
        return;
    }
    // Without tuning there is nothing to aim with: no fit.
    if (_param == nullptr) return;
    RideFitJudge::ReportFit(*this, TransformOf(_fitEffectPos), TransformOf(_fitTextPos), _param->score());
    RideFitJudge::TakeSuccessSteps(_playerCol.Get(), {_cannonFitEvaluator.Get(), _pirateFitEvaluator.Get()});
    PlayBoth("Success");
}

// Null without a live StageManager, so callers check it before sending camera events.
GameEventDispatcher* RideFitCannon::hub() const {
    return StageManager::IsAlive() ? StageManager::Instance()->gameEvent() : nullptr;
}

void RideFitCannon::OnFit(IRideFitPlayerController* playerController) {
    _isFitAlready = true;
    _playerController = playerController;
    // A controller that is not a Player leaves _player empty; _footPos then keeps its earlier
    // value, and the final jump uses a default capsule.
    Player* player = dynamic_cast<Player*>(playerController);
    _player = engine::Ref<Player>(player);
    if (player != nullptr) _footPos = {player->position().x, player->position().y};
    _isRidingPlayer = true;
    if (playerController == nullptr) return;
    RideFitJudge::TakeOver(*playerController);
    playerController->SetSpecialMoveMove(true);

    StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    const GameCameraController* cam = stage != nullptr ? stage->camController() : nullptr;
    // The look-at point is frozen at the moment of the fit and returned by camFollowPosition until
    // the shot or a cancel. Without a camera controller the foot position stands in.
    _cameraLookAt = cam != nullptr ? cam->actualLookAt() : engine::Vector3{_footPos.x, _footPos.y, 0.0f};
    _isOverrideCamFollowPosition = true;
    if (GameEventDispatcher* h = hub(); h != nullptr && _param != nullptr) {
        h->OnNextEnterCamHintArea(_param->_cameraParam);
        // Remembers that the hint was entered, so that the shot or a cancel, whichever comes
        // first, sends the matching exit just once.
        _inCamHint = true;
    }

    _currentShootInfoIdx = 0;
    _prevShootInfoIdx = 0;
    // Index 0 with a backward direction makes the first step in AimPause turn round and go on to
    // index 1.
    _shootInfoForwardDir = -1;
    if (_param == nullptr || _param->_shootInfos.empty()) {
        // Nothing to aim at: Pom gets off at once.
        engine::Log::Dev("RideFitCannon '" + name() + "': no shooting angle; the cannon does not aim");
        CancelCore(false);
        return;
    }
    // The first swing starts from 0 degrees, not from the measured angle as in StartBarrel, and
    // has its own curve and time. Taps are ignored until it ends.
    _barrelAngleDegMove.Start(0.0f, _param->_shootInfos[0].angleDeg, _param->_barrelRotateSpeedCurve_FirstTime,
                              _param->_barrelRotateTime_FirstTime);
    _state = State::AimStandby;
}

float RideFitCannon::barrelAngleDeg() const {
    const engine::Transform* barrel = TransformOf(_barrelRotateAxis);
    if (barrel == nullptr) return 0.0f;
    float z = barrel->localRotation().eulerAngles().z;
    // fmod keeps the sign, so negative angles are shifted up: -30 becomes 330, and 370 becomes 10.
    z = std::fmod(z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

void RideFitCannon::StartBarrel(float toDeg, const engine::AnimationCurve& curve, float time) {
    // Starting from the current angle lets a snap in mid-swing carry on without a jump.
    _barrelAngleDegMove.Start(barrelAngleDeg(), toDeg, curve, time);
}

// The move advances even without a barrel object, so the aiming states still come to an end.
void RideFitCannon::BarrelStep(float deltaTime) {
    const float deg = _barrelAngleDegMove.Update(deltaTime);
    if (engine::Transform* barrel = TransformOf(_barrelRotateAxis)) {
        barrel->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, deg));
    }
}

void RideFitCannon::Update() {
    const float dt = world().clock().deltaTime();
    if (_pirateRoutine && world().clock().frameCount() >= _pirateRoutineFrom) {
        // The riderless pirate flies on, rolls and stands up, then stops.
        const bool ending = _moveStatus == MoveStatus::Stop;
        // Move returns early in State::Cancel, so State::Move is lent for this one call and then
        // put back. UpdateInput therefore goes on reporting Normal for the cancelled ride.
        const State kept = _state;
        _state = State::Move;
        bool landing = false;
        FieldCollision::PlayerHitTestResult hit;
        Move(dt, landing, hit);
        _state = kept;
        // ending was read before the step, so the routine makes one last call in Stop before it
        // switches off.
        if (ending) _pirateRoutine = false;
    }
    if (_param == nullptr) return;
    const auto& infos = _param->_shootInfos;
    switch (_state) {
        case State::AimStandby:
            BarrelStep(dt);
            if (!_barrelAngleDegMove.isBusy()) {
                // Taps count from here through the pause and into the early part of the next
                // swing.
                _isEnablePlayerInput = true;
                _time = _param->_barrelPauseTime_FirstTime;
                _state = State::AimPause;
            }
            break;
        // After the pause, picks the next angle by walking the list back and forth: three angles
        // give the indices 0, 1, 2, 1, 0, 1 and so on.
        case State::AimPause: {
            _time -= dt;
            if (_time > 0.0f || infos.empty()) break;
            const int n = static_cast<int>(infos.size());
            const float prevAngle = infos[static_cast<std::size_t>(_currentShootInfoIdx)].angleDeg;
            _prevShootInfoIdx = _currentShootInfoIdx;
            int next = _currentShootInfoIdx;
            // Tested first because the turn at index 0 would otherwise select index 1, past the
            // end of a one-entry list. It also ensures n is at least 2 below, so n - 2 is a valid
            // index.
            if (n == 1) {
                next = 0;  // one angle: the barrel stays on it
            } else if (_shootInfoForwardDir <= 0) {
                if (_currentShootInfoIdx == 0) {
                    next = 1;
                    _shootInfoForwardDir = 1;
                } else {
                    next = _currentShootInfoIdx - 1;
                }
            } else if (_currentShootInfoIdx >= n - 1) {
                next = n - 2;
                _shootInfoForwardDir = -1;
            } else {
                next = _currentShootInfoIdx + 1;
            }
            _currentShootInfoIdx = next;
            const float nextAngle = infos[static_cast<std::size_t>(next)].angleDeg;
            StartBarrel(nextAngle, _param->_barrelRotateSpeedCurve, _param->_barrelRotateTime);
            _angleDegForwardDir = nextAngle > prevAngle ? 1.0f : -1.0f;
            // Limit for taps during the swing, measured from the angle just left. Going from 30 to
            // 60 with a range of 10 gives 40, so a tap at 35 counts and one at 45 does not; going
            // from 60 to 30 the limit is 50.
            _playerInputBoundAngleDeg = prevAngle + _param->_barrelSnapAngleRangeDeg * _angleDegForwardDir;
            _state = State::AimRotate;
            break;
        }
        case State::AimRotate:
            BarrelStep(dt);
            // The end of the swing is tested before the limit, so arriving at an angle opens input
            // again instead of closing it.
            if (!_barrelAngleDegMove.isBusy()) {
                _isEnablePlayerInput = true;
                _time = _param->_barrelPauseTime;
                _state = State::AimPause;
            } else if (_isEnablePlayerInput) {
                const float a = barrelAngleDeg();
                if ((_angleDegForwardDir > 0.0f && a > _playerInputBoundAngleDeg) ||
                    (_angleDegForwardDir < 0.0f && a < _playerInputBoundAngleDeg)) {
                    _isEnablePlayerInput = false;
                }
            }
            break;
        case State::AimForceSnap:
            // The shot waits until the barrel is back on the angle that UpdateInput selected.
            BarrelStep(dt);
            if (!_barrelAngleDegMove.isBusy()) _state = State::ShootStandby;
            break;
        case State::ShootStandby: {
            // A copy, so the flight keeps its own speed, gravity and angle, whatever happens to
            // the index afterwards.
            _moveInfo = infos[static_cast<std::size_t>(_currentShootInfoIdx)];
            const engine::Transform* barrel = TransformOf(_barrelRotateAxis);
            const engine::Vector3 b = barrel != nullptr ? barrel->position() : transform().position();
            _footPos = {b.x, b.y};
            _piratePos = _footPos;
            _moveDistance = 0.0f;
            // The angle is measured from straight up while cos and sin start at the x axis, hence
            // 90 minus it: 0 flies straight up, 30 gives about (0.5, 0.87) and 90 flies right.
            const float rad = (90.0f - _moveInfo.angleDeg) / kRadToDeg;
            _moveDir = {std::cos(rad), std::sin(rad), 0.0f};
            // From here the pirate moves by his own position, so he goes back to the parent
            // recorded in Start.
            if (engine::Transform* pirate = TransformOf(_pirateObj))
                pirate->SetParent(TransformOf(_initialPirateObjParent), true);
            if (engine::Transform* model = TransformOf(_pirateModel)) {
                model->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
            }
            // Ends the hold on the look-at point; the exit event below asks for the default camera
            // settings.
            _isOverrideCamFollowPosition = false;
            PlayBoth("Shoot");
            if (GameEventDispatcher* h = hub(); h != nullptr && _inCamHint)
                h->OnNextExitCamHintArea(_param->_defaultCameraParam);
            _inCamHint = false;
            // The flight is held back for the length of the camera's transition.
            _time = _param->_defaultCameraParam.transitionTime();
            _state = State::Shoot;
            break;
        }
        case State::Shoot: {
            _time -= dt;
            if (_time > 0.0f) break;
            engine::Animator* cannon = _cannonAnimator.Get();
            const engine::AnimatorStateInfo info =
                cannon != nullptr ? cannon->GetCurrentStateInfo(0) : engine::AnimatorStateInfo{};
            // Release needs both the wait above and the animation. The name check keeps the
            // progress of an earlier state from counting as the shot's; without a cannon animator
            // the wait alone decides.
            if (cannon == nullptr || (info.IsName("Shoot") && info.normalizedTime >= kShootReleaseTime)) {
                if (engine::Animator* a = _pirateAnimator.Get()) a->Play("ShootLoop", 0);
                // Set together with State::Move, because Stop in that state is read below as the
                // end of the ride.
                _moveStatus = MoveStatus::Flying;
                _state = State::Move;
            }
            break;
        }
        // The moving itself happens in Move; this only notices that it is over.
        case State::Move:
            if (_moveStatus == MoveStatus::Stop) _state = State::Finish;
            break;
        default: break;
    }
}

// Taps are accepted only while _isEnablePlayerInput is set, which is in AimPause and in part of
// AimRotate.
RideFitNextState RideFitCannon::UpdateInput(float, const PlayerInput* playerInput) {
    if (_isEnablePlayerInput && playerInput != nullptr && playerInput->isAnyScreenTouchTrg() && _param != nullptr) {
        if (_state == State::AimRotate) {
            // A tap in mid-swing fires at the angle just left: in a swing from 30 to 60, a tap at
            // 35 turns the barrel back to 30 first.
            _currentShootInfoIdx = _prevShootInfoIdx;
            StartBarrel(_param->_shootInfos[static_cast<std::size_t>(_currentShootInfoIdx)].angleDeg,
                        _param->_barrelSnapSpeedCurve, _param->_barrelSnapTime);
            _state = State::AimForceSnap;
        } else {
            _state = State::ShootStandby;
        }
        // Closed after one tap, so a second one cannot restart the snap or the shot.
        _isEnablePlayerInput = false;
    }
    // Normal tells the player that the ride is over; every other state keeps him in it.
    return _state == State::Cancel || _state == State::Finish ? RideFitNextState::Normal : RideFitNextState::RideFit;
}

// Falls back to the cannon's own position when the head is missing.
engine::Vector2 RideFitCannon::HeadPos() const {
    const engine::Transform* head = TransformOf(_pirateHead);
    const engine::Vector3 p = head != nullptr ? head->position() : transform().position();
    return {p.x, p.y};
}

// Keeps the stored position, the scene object and a rider's foot position together. The object's z
// is left alone, and once Pom is off, his foot position no longer follows.
void RideFitCannon::SetPiratePos(engine::Vector2 p) {
    _piratePos = p;
    if (engine::Transform* pirate = TransformOf(_pirateObj)) pirate->SetPosition({p.x, p.y, pirate->position().z});
    if (_isRidingPlayer) _footPos = p;
}

// Steps the current _moveStatus by one frame. The outputs are reset first and newPos is set to the
// present foot position, so aiming and waiting states hold Pom where he is.
RideFitNextState RideFitCannon::Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) {
    isLanding = false;
    hitResult = {};
    hitResult.newPos = footPos();
    if (_state == State::Cancel) return RideFitNextState::Normal;
    if (_state != State::Move || _param == nullptr) return RideFitNextState::RideFit;
    switch (_moveStatus) {
        case MoveStatus::Flying: StepFlying(deltaTime, isLanding, hitResult); break;
        case MoveStatus::Rolling: {
            // Rolling changes x only and makes no terrain test; y stays at the height set on
            // impact.
            const float x = _pirateRollingMove.Update(deltaTime);
            SetPiratePos({x, _piratePos.y});
            if (!_pirateRollingMove.isBusy()) {
                if (engine::Animator* a = _pirateAnimator.Get()) a->Play("Standup", 0);
                _moveStatus = MoveStatus::Standup;
            }
            hitResult.newPos = footPos();
            break;
        }
        case MoveStatus::Standup: {
            engine::Animator* a = _pirateAnimator.Get();
            // Waits for the animator to reach the loop that follows standing up; without an
            // animator it goes on at once.
            if (a == nullptr || a->GetCurrentStateInfo(0).IsName("StandupLoop")) {
                if (_isRidingPlayer && _playerController != nullptr) {
                    // The offset is applied before the jump starts, so the first terrain test of
                    // StepFinishJump already begins from the shifted point.
                    _footPos = _footPos + _param->_finishJumpStartOffset;
                    _finishJumpMove.Start(_param->_finishJumpSpeed, _param->_finishJumpGravityScale,
                                          _param->_finishJumpFallSpeedLimit, 0.0f);
                    if (IPomController* pom = _playerController->pomController()) {
                        pom->JumpOn();
                        pom->SetVisible(true);
                    }
                    _playerController->SetSystemMovePause(false);
                    _moveStatus = MoveStatus::FinishJump;
                } else {
                    // Nobody is left to jump off, as after a cancel in flight, so the movement
                    // ends here.
                    _moveStatus = MoveStatus::Stop;
                }
            }
            hitResult.newPos = footPos();
            break;
        }
        case MoveStatus::FinishJump: StepFinishJump(deltaTime, isLanding, hitResult); break;
        case MoveStatus::Stop: break;
    }
    return RideFitNextState::RideFit;
}

void RideFitCannon::StepFlying(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) {
    const float step = _moveInfo.moveSpeed * deltaTime;
    _moveDistance += step;
    // Past the set distance, gravity bends the direction, not a separate velocity. The direction
    // is not normalised again, so the steps grow as he falls: speed 10, gravity 2 and a 0.02 s
    // frame give a step of 0.2 and lower y by 0.04.
    if (_moveDistance >= _moveInfo.gravityApplyDistance) _moveDir.y -= _moveInfo.gravity * deltaTime;
    const engine::Vector2 move{_moveDir.x * step, _moveDir.y * step};
    // Terrain is tested at the head, which leads the flight, while _piratePos is what gets moved.
    const engine::Vector2 head = HeadPos();
    FieldCollision::PlayerHitTest(hitResult, ride_fit::Moved(_localCapsuleForTerrain, head), move, head, false,
                                  SpecialFieldCollision::ActionType::None);
    // A hit on any collider ends the flight, whether or not it counts as a landing.
    if (hitResult.hitCollider != nullptr) {
        if (engine::Transform* model = TransformOf(_pirateModel)) {
            const engine::Vector3 m = model->localPosition();
            model->SetLocalPosition({m.x, 0.0f, m.z});
        }
        if (engine::Transform* pirate = TransformOf(_pirateObj)) pirate->SetRotation(engine::Quaternion::identity());
        // The result belongs to the capsule at the head, so the radius is taken off to place the
        // pirate: a y of 3.0 with radius 0.5 gives 2.5. This must come before the roll starts,
        // which reads its x from _piratePos.
        SetPiratePos({hitResult.newPos.x, hitResult.newPos.y - _localCapsuleForTerrain.radius});
        _pirateRollingMove.Start(_piratePos.x, _piratePos.x + _param->_pirateRollingMoveDistance,
                                 _param->_pirateRollingMoveSpeedCurve, _param->_pirateRollingMoveTime);
        if (engine::Animator* a = _pirateAnimator.Get()) a->Play("Rolling", 0);
        _moveStatus = MoveStatus::Rolling;
    } else {
        const engine::Vector2 old = _piratePos;
        SetPiratePos(_piratePos + move);
        const engine::Vector2 d = _piratePos - old;
        if (engine::Transform* pirate = TransformOf(_pirateObj)) {
            // Flying right, atan2 gives 0 and the sum is 270 degrees, which turns his up axis to
            // the right; flying straight up gives 90 + 270 = 360, upright.
            pirate->SetLocalRotation(
                engine::Quaternion::Euler(0.0f, 0.0f, (std::atan2(d.y, d.x) + kHeadFirstRad) * kRadToDeg));
        }
    }
    isLanding = hitResult.onLanding;
}

void RideFitCannon::StepFinishJump(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) {
    _finishJumpMove.Update(deltaTime);
    // Steady horizontal speed, with the vertical part taken from this frame's change in the jump
    // move.
    const engine::Vector2 move{_param->_finishJumpMoveSpeed * deltaTime, _finishJumpMove.delta()};
    const Player* player = _player.Get();
    const Nu::Math::Capsule2D capsule = player != nullptr ? player->localCapsule() : Nu::Math::Capsule2D{};
    FieldCollision::PlayerHitTest(hitResult, ride_fit::Moved(capsule, _footPos), move, _footPos, true,
                                  SpecialFieldCollision::ActionType::None);
    // Landing gives collision and the cursor back to the player and sets Stop, which leads Update
    // to Finish.
    if (hitResult.onLanding) {
        if (_playerController != nullptr) {
            if (IPomController* pom = _playerController->pomController()) pom->JumpOff(false);
            _playerController->SetColEnable(true);
            _playerController->SetCursorDispEnable(true);
        }
        _isRidingPlayer = false;
        _moveStatus = MoveStatus::Stop;
    } else if (hitResult.onHitCeil) {
        // Hitting a ceiling cuts the rise short and starts the fall; a landing in the same step
        // takes precedence.
        _finishJumpMove.StartForcedFall();
    }
    _footPos = hitResult.newPos;
    isLanding = hitResult.onLanding;
}

// While riding, the ride owns the foot position; otherwise it is read from the player, or is zero
// without one.
engine::Vector2 RideFitCannon::footPos() const {
    if (_isRidingPlayer) return _footPos;
    const Player* player = _player.Get();
    return player != nullptr ? engine::Vector2{player->position().x, player->position().y} : engine::Vector2{};
}

// The cancel type makes no difference here; each kind lets Pom off without being knocked down.
void RideFitCannon::Cancel(RideFitCancelType) { CancelCore(false); }

void RideFitCannon::OnDamage(bool down, const DamageEvent&) { CancelCore(down); }

// Shared exit for cancel, damage and missing tuning. A ride already cancelled or finished is left
// alone, so repeated calls release Pom only once.
void RideFitCannon::CancelCore(bool down) {
    if (_state == State::Cancel || _state == State::Finish) return;
    // Needs _isRidingPlayer as it still stands, so the flag is cleared afterwards.
    if (_isRidingPlayer && _playerController != nullptr) RideFitJudge::Release(*_playerController, HeadPos(), down);
    _isRidingPlayer = false;
    _isEnablePlayerInput = false;
    // A cancel before the shot leaves the cannon's camera hint too.
    _isOverrideCamFollowPosition = false;
    if (_inCamHint && _param != nullptr) {
        if (GameEventDispatcher* h = hub()) h->OnNextExitCamHintArea(_param->_defaultCameraParam);
    }
    _inCamHint = false;
    // Only a pirate already moving carries on alone; before that he stays where he is. The test
    // reads the old _state, so Cancel is set last.
    if (_state == State::Move) {
        _pirateRoutine = true;
        // Starting one frame later keeps Update from stepping him in the frame of the cancel.
        _pirateRoutineFrom = world().clock().frameCount() + 1;
    }
    _state = State::Cancel;
}

// The ride may go only when both cannon and pirate are off screen, since the shot carries them
// apart. A missing object counts as outside; without a camera the answer is no.
bool RideFitCannon::Deletable(const engine::Camera* camera) const {
    if (camera == nullptr) return false;
    const auto outside = [camera](const engine::Ref<engine::GameObject>& o) {
        const engine::GameObject* g = o.Get();
        if (g == nullptr) return true;
        const float x = camera->WorldToViewportPoint(g->transform().position()).x;
        // The view spans 0 to 1 across, with a margin of 0.2 on each side: 1.1 still keeps the
        // ride, 1.3 does not. Height is not looked at.
        return x < -0.2f || x > 1.2f;
    };
    return outside(_cannonObj) && outside(_pirateObj);
}
