/*
 * Drives the kart from the fit judgement to the dismount. A successful judgement reports the fit,
 * OnFit takes over the player and enters Standby, and Update starts Move once the success
 * animation has reached its loop. From then on _dashState follows touches in UpdateInput and the
 * timer in Update, while _jumpState follows the field contacts found in Move. Move sweeps the
 * terrain capsule, stores _footPos, then steps the jump and after it the tilt. Cancel, or damage
 * that downs the player, ends in State::Cancel, at which UpdateInput and Move return Normal.
 */
#include "actions/ride/kart/ride_fit_kart.h"

#include <algorithm>
#include <cmath>

#include "actions/ride/ride_fit_judge.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "foundation/nu/particle_util.h"
#include "player/collision/player_collision.h"
#include "player/input/player_input.h"

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
// Multiplied by the player's jumpGravityScale while the kart is not jumping; jumps use the
// tuning's own gravity.
constexpr float kGravity = -9.8f;

Nu::CapsuleCollider2DShape ShapeOf(const engine::CapsuleCollider2D& c) {
    Nu::CapsuleCollider2DShape s;
    s.offset = c.offset();
    s.size = c.size();
    s.direction = c.direction() == engine::CapsuleDirection2D::Horizontal ? Nu::CapsuleDirection2D::Horizontal
                                                                          : Nu::CapsuleDirection2D::Vertical;
    s.worldRotation = c.transform().rotation();
    return s;
}

}  // namespace

// Moves the angle towards the target by at most one step per call and stops exactly on it. If the
// step were 3, going from 0 to 10 would give 3, 6, 9, 10. The step is per call and does not scale
// with time.
float RideFitKart::CalcKartAngleDeg(float current, float target) {
    if (current > target) return std::max(current - kMaxTiltStepDeg, target);
    if (current < target) return std::min(current + kMaxTiltStepDeg, target);
    return current;
}

void RideFitKart::Serialize(engine::Archive& ar) {
    ar("_kartObj", _kartObj);
    ar("_kartAnimator", _kartAnimator);
    ar("_param", _paramPath);
    ar("_colliderForTerrain", _colliderForTerrain);
    ar("_colliderForDashLanding", _colliderForDashLanding);
    ar("_playerCol", _playerCol);
    ar("_rideFitAttackCol", _rideFitAttackCol);
    ar("_successFitEvaluator", _successFitEvaluator);
    ar("_failFitEvaluator", _failFitEvaluator);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitEffectPos", _fitEffectPos);
    ar("_exitPos", _exitPos);
    ar("_particleRun", _particleRun);
    ar("_particleDash1", _particleDash1);
    ar("_particleDash2", _particleDash2);
    ar("_particleCharge1", _particleCharge1);
    ar("_particleCharge2", _particleCharge2);
}

void RideFitKart::Start() {
    // Both evaluators feed the one handler, and the binding is kept in this component's
    // disposables.
    RideFitJudge::Bind(
        {_successFitEvaluator.Get(), _failFitEvaluator.Get()}, [this](bool ok) { OnJudged(ok); }, disposables());
    if (_param == nullptr && !_paramPath.empty()) _param = engine::Resources::Load<RideFitKartParam>(_paramPath);
    if (_param == nullptr)
        engine::Log::Dev("RideFitKart '" + name() + "': no tuning '" + _paramPath + "'; it stays idle");
    engine::GameObject* kart = _kartObj.Get();
    if (kart == nullptr) engine::Log::Dev("RideFitKart '" + name() + "': no kart body");
    if (kart != nullptr) {
        _flashingEffect = kart->GetComponent<FlashingEffect>();
        if (_flashingEffect.Get() != nullptr && _param != nullptr)
            _flashingEffect->SetParam(_param->flashingEffectParam());
        // Read before the Relocate below, which writes it back to the kart.
        _initialLocalPosition = kart->transform().localPosition();
    }
    _localCapsuleForTerrain = Nu::Math::Capsule2D{};
    if (engine::CapsuleCollider2D* c = _colliderForTerrain.Get()) {
        _localCapsuleForTerrain.SetLocalCapsuleUnScaled(ShapeOf(*c));
    }
    Relocate();
}

// Returns the kart to waiting, with both evaluators on and both the player and attack colliders
// off. _dashState and _jumpState are not reset here; Update sets them on entering Move.
void RideFitKart::Relocate() {
    _isFitAlready = false;
    if (engine::GameObject* kart = _kartObj.Get()) kart->transform().SetLocalPosition(_initialLocalPosition);
    if (engine::GameObject* o = _playerCol.Get()) o->SetActive(false);
    if (engine::GameObject* o = _rideFitAttackCol.Get()) o->SetActive(false);
    if (RideFitKartFitEvaluator* e = _successFitEvaluator.Get()) e->gameObject().SetActive(true);
    if (RideFitKartFitEvaluator* e = _failFitEvaluator.Get()) e->gameObject().SetActive(true);
    _state = State::Idle;
    _isCharged = false;
    _chargeTime = 0.0f;
    _isLanding = false;
    _isDrop = false;
}

bool RideFitKart::Deletable(const engine::Camera* camera) const {
    const engine::GameObject* kart = _kartObj.Get();
    if (camera == nullptr || kart == nullptr) return true;
    const float x = camera->WorldToViewportPoint(kart->transform().position()).x;
    return x < -0.2f || x > 1.2f;
}

void RideFitKart::Play(const char* state) {
    if (engine::Animator* a = _kartAnimator.Get()) a->Play(state, 0);
}

// Swaps the two colliders so that one is on at a time: the player's in normal running, the attack
// one during a dash.
void RideFitKart::SetCols(bool playerColOn) {
    if (engine::GameObject* o = _playerCol.Get()) o->SetActive(playerColOn);
    if (engine::GameObject* o = _rideFitAttackCol.Get()) o->SetActive(!playerColOn);
}

// A failure just plays its animation and leaves the state alone. A success reports the fit, with
// score 0 if there is no tuning.
void RideFitKart::OnJudged(bool success) {
    if (!success) {
        Play("Fail");
        return;
    }
    RideFitJudge::ReportFit(*this, _fitEffectPos.Get() ? &_fitEffectPos->transform() : nullptr,
                            _fitTextPos.Get() ? &_fitTextPos->transform() : nullptr, _param ? _param->score() : 0);
    RideFitJudge::TakeSuccessSteps(_playerCol.Get(), {_successFitEvaluator.Get(), _failFitEvaluator.Get()});
    if (engine::GameObject* o = _rideFitAttackCol.Get()) o->SetActive(false);
    Play("Success");
}

void RideFitKart::OnFit(IRideFitPlayerController* playerController) {
    _isFitAlready = true;
    _playerController = playerController;
    if (engine::GameObject* kart = _kartObj.Get()) {
        const engine::Vector3 p = kart->transform().position();
        // From here on _footPos is the position that counts: Move advances it and writes it to the
        // kart, not the other way round.
        _footPos = {p.x, p.y};
    }
    if (_playerController != nullptr) RideFitJudge::TakeOver(*_playerController);
    _state = State::Standby;
}

void RideFitKart::Update() {
    switch (_state) {
        case State::Standby: {
            engine::Animator* a = _kartAnimator.Get();
            // Without an animator the wait is skipped. Without tuning the kart stays in Standby,
            // which is why the movement steps can rely on _param.
            if (_param != nullptr && (a == nullptr || a->GetCurrentStateName(0) == "SuccessLoop")) {
                _state = State::Move;
                _dashState = DashState::Off;
                _jumpState = JumpState::Off;
                _moveSpd = _param->_normalMoveSpdInit;
                _moveDir = {1.0f, 0.0f};
                if (_param->_initChargeDash) Dash(true);
            }
            break;
        }
        case State::Move:
            // The dash timer stands still through the run-up and the jump. Landing ends the dash
            // at once, whatever time is left.
            if (_dashState == DashState::On && _jumpState == JumpState::Off) {
                _time -= world().clock().deltaTime();
                if (_time <= 0.0f || _isLanding) {
                    Play("SuccessLoop");
                    SetCols(true);
                    // _isCharged is kept through SpeedDown because the rate of slowing depends on
                    // it; SpeedStep clears it when the slowing ends.
                    _dashState = DashState::SpeedDown;
                    _time = 0.0f;
                    _isLanding = false;
                }
            }
            break;
        default: break;
    }
    EffectsStep();
}

// Works out all five effects afresh from the current state and then applies them, so an effect
// stops by itself when its state is left. In the air, and outside Standby and Move, all of them
// are off.
void RideFitKart::EffectsStep() {
    bool run = false, dash1 = false, dash2 = false, charge1 = false, charge2 = false;
    engine::Animator* a = _kartAnimator.Get();
    const bool inAir = _jumpState == JumpState::On;
    if (_param != nullptr && _param->_initChargeDash && _state == State::Standby && a != nullptr &&
        a->GetCurrentStateName(0) == "Success") {
        const float t = a->GetCurrentStateInfo(0).normalizedTime;
        // The opening charge is shown in two halves of the success animation: at 0.3 the first
        // charge effect runs, at 0.7 the second.
        charge1 = t <= 0.5f;
        charge2 = t > 0.5f;
    } else if (_state == State::Move && !inAir) {
        switch (_dashState) {
            case DashState::On:
                dash1 = !_isCharged;
                dash2 = _isCharged;
                break;
            case DashState::Charge:
                run = true;
                charge1 = !_isCharged;
                charge2 = _isCharged;
                break;
            default: run = true; break;
        }
    }
    Nu::ParticleUtil::CheckedToggle(_particleRun.Get(), run);
    Nu::ParticleUtil::CheckedToggle(_particleDash1.Get(), dash1);
    Nu::ParticleUtil::CheckedToggle(_particleDash2.Get(), dash2);
    Nu::ParticleUtil::CheckedToggle(_particleCharge1.Get(), charge1);
    Nu::ParticleUtil::CheckedToggle(_particleCharge2.Get(), charge2);
}

// A new touch starts a charge, holding builds it and letting go dashes. A new touch in the middle
// of a charge starts it over.
RideFitNextState RideFitKart::UpdateInput(float deltaTime, const PlayerInput* input) {
    if (isEnablePlayerInput()) {
        // No input this frame reads as no finger on the screen.
        const bool trg = input != nullptr && input->isAnyScreenTouchTrg();
        const bool cnt = input != nullptr && input->isAnyScreenTouchCnt();
        if (trg) {
            Charge();
        } else if (cnt) {
            if (_dashState == DashState::Charge) {
                Charging(deltaTime);
            } else {
                // A finger already down when input becomes enabled gives no new-touch signal, so
                // the hold itself starts the charge.
                Charge();
            }
        } else if (_dashState == DashState::Charge) {
            Dash(false);
        }
    }
    return _state == State::Cancel ? RideFitNextState::Normal : RideFitNextState::RideFit;
}

void RideFitKart::Charge() {
    Play("SuccessLoop");
    _dashState = DashState::Charge;
    _isCharged = false;
    _chargeTime = 0.0f;
}

void RideFitKart::Charging(float deltaTime) {
    _chargeTime += deltaTime;
    // Strictly longer than the tuning: with a charge time of 1.0, a hold of exactly 1.0 is not yet
    // charged and 1.02 is.
    _isCharged = _param != nullptr && _chargeTime > _param->_chargeTime;
}

// Starts the dash with the attack collider on and the kart level. _moveSpd is not set here;
// SpeedStep raises it from its present value on the following moves.
void RideFitKart::Dash(bool forceCharge) {
    Play("Dash");
    SetCols(false);
    _time = _param != nullptr ? _param->dashMoveTime(_isCharged) : 0.0f;
    _dashState = DashState::On;
    _kartAngleDeg = 0.0f;
    if (forceCharge) _isCharged = true;
    _chargeTime = 0.0f;
    // The charged dash hits at the second turbo level.
    if (engine::GameObject* o = _rideFitAttackCol.Get()) {
        if (PlayerCollision* c = o->GetComponent<PlayerCollision>()) {
            c->SetRideAtkType(_isCharged ? PomAttackType::Ride_Cart_TurboLv2 : PomAttackType::Ride_Cart_TurboLv1);
        }
    }
}

RideFitNextState RideFitKart::Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) {
    // The check on _param covers ForwardDistance, SpeedStep and JumpStateStep, which use it
    // unchecked and must not be called without it.
    if (_state == State::Move && _param != nullptr) {
        const engine::Vector2 prev = _footPos;
        const float dist = ForwardDistance(deltaTime);
        const engine::Vector2 move = _moveDir * dist;
        Nu::Math::Capsule2D capsule = _localCapsuleForTerrain;
        // The stored capsule is relative to the kart, so both of its ends are moved to the
        // position before this step.
        capsule.st = capsule.st + prev;
        capsule.ed = capsule.ed + prev;
        FieldCollision::PlayerHitTestResult sweep;
        FieldCollision::PlayerHitTest(sweep, capsule, move, prev, _jumpState == JumpState::On,
                                      SpecialFieldCollision::ActionType::None);
        _footPos = sweep.newPos;
        if (engine::GameObject* kart = _kartObj.Get()) {
            kart->transform().SetPosition({_footPos.x, _footPos.y, 0.0f});
        }
        // Before the tilt, because TiltStep picks its method by the new _jumpState, while the
        // landing test needs the tilt of the previous step.
        JumpStateStep(sweep.hitCollider != nullptr);
        TiltStep(prev);
    }
    // The caller gets just the position: the kart's own sweep and landing are kept inside and not
    // passed on as the player's.
    isLanding = false;
    hitResult = FieldCollision::PlayerHitTestResult{};
    hitResult.newPos = _footPos;
    return _state == State::Cancel ? RideFitNextState::Normal : RideFitNextState::RideFit;
}

// Returns how far to go along _moveDir this step and bends _moveDir by gravity. _moveDir is not
// kept at unit length, so the drop also grows with speed. With scale 1 and 0.02 s, y falls by
// 0.196 a step; at speed 10 the first step goes down 0.2 * 0.196 = 0.039.
float RideFitKart::ForwardDistance(float deltaTime) {
    float dist = 0.0f;
    switch (_jumpState) {
        case JumpState::Off: {
            const float scale =
                _playerController != nullptr ? _playerController->playerMoveParam().jumpGravityScale : 1.0f;
            _moveDir.y += scale * kGravity * deltaTime;
            // Taken before SpeedStep, so a change of speed shows from the next step on.
            dist = _moveSpd * deltaTime;
            SpeedStep();
            break;
        }
        case JumpState::RunUp:
            dist = _moveSpd * deltaTime;
            SpeedStep();
            break;
        case JumpState::On:
            dist = _param->jumpSpeed(_isCharged) * deltaTime;
            _jumpDistance += dist;
            // The jump flies straight until it has covered this distance. With a distance of 3 and
            // 0.5 per step, gravity sets in at the sixth step.
            if (_jumpDistance >= _param->jumpGravityApplyDistance(_isCharged)) {
                _moveDir.y -= _param->jumpGravity(_isCharged) * deltaTime;
            }
            break;
    }
    return dist;
}

// Adds a fixed amount per call, not scaled by time, and clamps to the limit on the side it is
// heading for. A speed already above the limit of a rising state drops to that limit in one step.
void RideFitKart::SpeedStep() {
    float addend = 0.0f;
    float limit = 0.0f;
    switch (_dashState) {
        case DashState::Off:
            addend = _param->_normalMoveSpdUp;
            limit = _param->_normalMoveSpdMax;
            break;
        case DashState::Charge:
            addend = _param->_chargeMoveSpdUp;
            limit = _param->_chargeMoveSpdMax;
            break;
        case DashState::On:
            addend = _param->dashMoveSpdUp(_isCharged);
            limit = _param->dashMoveSpdMax(_isCharged);
            break;
        case DashState::SpeedDown:
            addend = _param->dashMoveSpdDown(_isCharged);
            limit = _param->_normalMoveSpdMax;
            break;
    }
    _moveSpd += addend;
    if ((addend > 0.0f && _moveSpd > limit) || (addend < 0.0f && _moveSpd < limit)) {
        _moveSpd = limit;
        // Slowing ends when the speed goes past the normal maximum, not when it equals it. With a
        // maximum of 8 and steps of -0.5, 8.5 becomes 8.0 and stays in SpeedDown; the next step
        // gives 7.5, which is set back to 8 and turns the dash Off.
        if (_dashState == DashState::SpeedDown) {
            _dashState = DashState::Off;
            _isCharged = false;
        }
    }
}

// Looks straight down for twice the collider's height. Having no collider counts as finding
// nothing.
bool RideFitKart::DashLandingCast(engine::Collider2D*& hit) const {
    hit = nullptr;
    const engine::CapsuleCollider2D* c = _colliderForDashLanding.Get();
    if (c == nullptr) return false;
    const engine::ColliderHit2D h = FieldCollision::CapsuleCast(*c, {0.0f, -1.0f}, 0.0f, 2.0f * c->size().y);
    hit = h.collider;
    return h.collider != nullptr;
}

void RideFitKart::JumpStateStep(bool onField) {
    switch (_jumpState) {
        case JumpState::Off: {
            // Cancels the downward pull gathered in ForwardDistance; without this the kart would
            // press down harder with each step on the ground.
            if (onField) _moveDir.y = 0.0f;
            if (_dashState != DashState::On) break;
            engine::Collider2D* hit = nullptr;
            if (!DashLandingCast(hit)) break;
            // A jump needs a dash over an edge collider that carries RideFitKartSlope; other
            // ground is simply driven over.
            if (dynamic_cast<engine::EdgeCollider2D*>(hit) == nullptr) break;
            if (hit->gameObject().GetComponent<RideFitKartSlope>() == nullptr) break;
            // The tuning's angle is measured from the vertical: 60 becomes 30 degrees above the
            // ground, a direction of about (0.87, 0.5).
            const float a = (90.0f - _param->jumpAngleDeg(_isCharged)) * kDegToRad;
            _moveDir = {std::cos(a), std::sin(a)};
            _jumpDistance = 0.0f;
            _jumpState = JumpState::RunUp;
            break;
        }
        case JumpState::RunUp: {
            engine::Collider2D* hit = nullptr;
            // The kart climbs in the jump direction until nothing is found below it; that is the
            // moment it leaves the slope.
            if (!DashLandingCast(hit)) _jumpState = JumpState::On;
            break;
        }
        case JumpState::On:
            // Contact counts as landing only with the nose down, so touching the field while still
            // rising does not end the jump. Update reads _isLanding to finish the dash.
            if (onField && _kartAngleDeg < 0.0f) {
                _jumpState = JumpState::Off;
                _isLanding = true;
            }
            break;
    }
}

void RideFitKart::TiltStep(engine::Vector2 prev) {
    if (_jumpState == JumpState::On) {
        const engine::Vector2 d = _footPos - prev;
        _kartAngleDeg = CalcKartAngleDeg(_kartAngleDeg, std::atan2(d.y, d.x) * kRadToDeg);
    } else {
        // Two downward rays, half a unit ahead and behind and starting one unit above the feet,
        // give the slope. Hits at heights 0.5 and 0 give atan2(0.5, 1), about 26.6 degrees, which
        // the tilt approaches step by step.
        const engine::ColliderHit2D front =
            FieldCollision::Raycast(_footPos + engine::Vector2{0.5f, 1.0f}, {0.0f, -1.0f});
        const engine::ColliderHit2D back =
            FieldCollision::Raycast(_footPos + engine::Vector2{-0.5f, 1.0f}, {0.0f, -1.0f});
        // A ray that meets nothing gives no point: the tilt keeps its target.
        if (front.collider != nullptr && back.collider != nullptr) {
            // One hit at foot height or above is enough to count as standing on the ground; with
            // both below, the kart is over a drop.
            if (front.point.y >= _footPos.y || back.point.y >= _footPos.y) {
                const engine::Vector2 d = front.point - back.point;
                _kartAngleDeg = CalcKartAngleDeg(_kartAngleDeg, std::atan2(d.y, d.x) * kRadToDeg);
            } else {
                if (_isDrop) {
                    SetCols(true);
                    _isDrop = false;
                } else if (front.point.y < _footPos.y - kDropHeight && back.point.y < _footPos.y - kDropHeight) {
                    SetCols(false);
                    _isDrop = true;
                }
                if (_jumpState == JumpState::Off) _kartAngleDeg = CalcKartAngleDeg(_kartAngleDeg, 0.0f);
            }
        }
    }
    if (engine::GameObject* kart = _kartObj.Get()) {
        kart->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, _kartAngleDeg));
    }
}

// Lets the player off at the exit point, or at _footPos if none is set. The Cancel state then
// makes the next UpdateInput or Move hand control back.
void RideFitKart::CancelCore(bool down, bool release) {
    Play(release ? "Stop" : "Idle");
    if (_playerController != nullptr) {
        engine::Vector2 exit = _footPos;
        if (engine::GameObject* e = _exitPos.Get()) exit = {e->transform().position().x, e->transform().position().y};
        RideFitJudge::Release(*_playerController, exit, down);
    }
    _state = State::Cancel;
}

void RideFitKart::Cancel(RideFitCancelType) {
    // Outside Standby and Move there is no ride to end, so a repeated cancel does nothing.
    if (_state == State::Standby || _state == State::Move) CancelCore(false, true);
}

// Every hit flashes the kart, but only one that downs the player ends the ride; after a lighter
// hit it goes on.
void RideFitKart::OnDamage(bool down, const DamageEvent&) {
    if (FlashingEffect* f = _flashingEffect.Get()) f->Flash(true, nullptr);
    if (down && (_state == State::Standby || _state == State::Move)) CancelCore(true, false);
}
