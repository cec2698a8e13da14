/*
 * Carries Pom on the ninja hero through a state machine driven by animation progress, taps and
 * damage. OnJudged answers the evaluators, OnFit hands over the rider, and Update waits for the
 * success loop before it opens the run. UpdateInput only records a tap, which Update turns into a
 * strike, while Move sweeps the terrain capsule and writes the foot position that the hero's
 * object and the rider share. The ride ends through CancelCore, whose Cancel state makes both
 * UpdateInput and Move answer Normal.
 */
#include "actions/ride/ninja/ride_fit_ninja_hero.h"

#include "actions/ride/ride_fit_judge.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "foundation/nu/nu_jump.h"
#include "player/input/player_input.h"
#include "player/player.h"
#include "player/pom_default_param_obj.h"

namespace {

// Acts on the run direction, which Move then multiplies by the run speed, so the fall in units
// scales with _moveSpeed as well.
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

void RideFitNinjaHero::Serialize(engine::Archive& ar) {
    ar("_ninjaObj", _ninjaObj);
    ar("_ninjaModel", _ninjaModel);
    ar("_ninjaAnimator", _ninjaAnimator);
    ar("_colliderForTerrain", _colliderForTerrain);
    ar("_playerCol", _playerCol);
    ar("_attackCol", _attackCol);
    ar("_exitPos", _exitPos);
    ar("_successFitEvaluator", _successFitEvaluator);
    ar("_failFitEvaluator", _failFitEvaluator);
    // The data holds a path here, not the asset; Start loads the asset from it.
    ar("_param", _paramPath);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitEffectPos", _fitEffectPos);
}

void RideFitNinjaHero::Start() {
    // The handler captures this, so its binding must not outlive the hero; it is registered with
    // disposables().
    RideFitJudge::Bind(
        {_successFitEvaluator.Get(), _failFitEvaluator.Get()}, [this](bool ok) { OnJudged(ok); }, disposables());
    if (_param == nullptr && !_paramPath.empty()) _param = engine::Resources::Load<RideFitNinjaHeroParam>(_paramPath);
    if (_param == nullptr) {
        engine::Log::Dev("RideFitNinjaHero '" + name() + "': no tuning '" + _paramPath + "'; it stays idle");
    }
    if (engine::GameObject* o = _ninjaObj.Get()) _initialLocalPosition = o->transform().localPosition();
    // Measured once: Move only shifts this capsule by the foot position, so later changes to the
    // collider's size or rotation are not picked up.
    _localCapsuleForTerrain = Nu::Math::Capsule2D{};
    if (engine::CapsuleCollider2D* c = _colliderForTerrain.Get())
        _localCapsuleForTerrain.SetLocalCapsuleUnScaled(ShapeOf(*c));
    if (engine::GameObject* a = _attackCol.Get()) {
        const engine::Vector3 p = a->transform().localPosition();
        _initialAttackColLocalPos = {p.x, p.y};
    }
    // Must come last, because Relocate restores the body and sword positions captured above.
    Relocate();
}

void RideFitNinjaHero::Relocate() {
    _isFitAlready = false;
    if (engine::GameObject* o = _ninjaObj.Get()) o->transform().SetLocalPosition(_initialLocalPosition);
    if (engine::GameObject* a = _attackCol.Get()) {
        // Starts one epsilon left of the base, since the first nudge goes right. With a base x of
        // 1.00 and an unscaled parent, the strikes see 1.00, 0.99, 1.00 and so on.
        a->transform().SetLocalPosition(
            {_initialAttackColLocalPos.x - ATTACK_COL_MOVE_EPSILON, _initialAttackColLocalPos.y, 0.0f});
    }
    _nudgeLeftNext = false;
    if (engine::GameObject* o = _playerCol.Get()) o->SetActive(false);
    if (RideFitNinjaFitEvaluator* e = _successFitEvaluator.Get()) e->gameObject().SetActive(true);
    if (RideFitNinjaFitEvaluator* e = _failFitEvaluator.Get()) e->gameObject().SetActive(true);
    _state = State::Idle;
}

// The view spans 0 to 1, so the hero may go once he is more than a fifth of its width past either
// side: 1.1 keeps him, 1.25 does not. Height plays no part.
bool RideFitNinjaHero::Deletable(const engine::Camera* camera) const {
    const engine::GameObject* o = _ninjaObj.Get();
    if (camera == nullptr || o == nullptr) return true;
    const float x = camera->WorldToViewportPoint(o->transform().position()).x;
    return x > 1.2f || x < -0.2f;
}

void RideFitNinjaHero::Play(const char* state) {
    if (engine::Animator* a = _ninjaAnimator.Get()) a->Play(state, 0, 0.0f);
}

bool RideFitNinjaHero::IsCurrent(const char* state) const {
    engine::Animator* a = _ninjaAnimator.Get();
    return a != nullptr && a->GetCurrentStateName(0) == state;
}

// Without an animator this reports a finished clip, so waits for a clip's end do not hang.
float RideFitNinjaHero::CurrentNormalizedTime() const {
    engine::Animator* a = _ninjaAnimator.Get();
    return a != nullptr ? a->GetCurrentStateInfo(0).normalizedTime : 1.0f;
}

// A failed fit only plays its clip and leaves the state at Idle; success also leaves the state
// alone, since OnFit is what moves it to Standby.
void RideFitNinjaHero::OnJudged(bool success) {
    if (!success) {
        Play("Fail");
        return;
    }
    RideFitJudge::ReportFit(*this, _fitEffectPos.Get() ? &_fitEffectPos->transform() : nullptr,
                            _fitTextPos.Get() ? &_fitTextPos->transform() : nullptr, _param ? _param->_score : 0);
    RideFitJudge::TakeSuccessSteps(_playerCol.Get(), {_successFitEvaluator.Get(), _failFitEvaluator.Get()});
    if (engine::GameObject* a = _attackCol.Get()) a->SetActive(false);
    Play("Success");
}

void RideFitNinjaHero::OnFit(IRideFitPlayerController* playerController) {
    _isFitAlready = true;
    _playerController = playerController;
    // Null when the controller is not a Player; Move then uses a ratio of 1, and a hit starts the
    // blink with zero counts.
    _player = engine::Ref<Player>(dynamic_cast<Player*>(playerController));
    if (engine::GameObject* o = _ninjaObj.Get()) {
        const engine::Vector3 p = o->transform().position();
        _footPos = {p.x, p.y};
    }
    if (_playerController != nullptr) RideFitJudge::TakeOver(*_playerController);
    _state = State::Standby;
}

void RideFitNinjaHero::Update() {
    const float dt = world().clock().deltaTime();
    switch (_state) {
        case State::Standby:
            // Without tuning the hero stays in Standby. The values set below clear what an earlier
            // ride may have left behind.
            if (_param != nullptr && IsCurrent("SuccessLoop")) {
                _isEnablePlayerInput = true;
                _jumpState = JumpState::Off;
                _moveDir = {1.0f, 0.0f};
                _attackState = AttackState::Off;
                _attackCount = 0;
                Play("Move");
                _state = State::Move;
            }
            break;
        case State::Move:
            if (_attackState == AttackState::Standby) {
                Play(_attackCount == 0 ? "Attack01" : "Attack02");
                // Alternates 0, 1, 0, so the strikes alternate however long the pause between
                // them; a leap that cuts a strike short does not reset it.
                _attackCount = (_attackCount + 1) % ATTACK_COUNT_MAX;
                // The end of the strike is tested from the next Update on, not in the frame that
                // asked for the clip.
                _attackState = AttackState::On;
            } else if (_attackState == AttackState::On && CurrentNormalizedTime() >= 1.0f) {
                Play("MoveLoop");
                _isEnablePlayerInput = true;
                _attackState = AttackState::Off;
            }
            break;
        case State::VictoryBossStandby:
            if (CurrentNormalizedTime() >= 1.0f) Victory();
            break;
        case State::VictoryBoss:
            if (IsCurrent("VictoryLoop")) {
                _state = State::VictoryPose;
                // _time counts down here but up during a leap; the two never overlap, because Move
                // advances a leap only in State::Move.
                _time = _param != nullptr ? _param->_victoryPoseTime : 0.0f;
            }
            break;
        case State::VictoryPose:
            _time -= dt;
            if (_time <= 0.0f) CancelCore(CancelState::Victory);
            break;
        default: break;
    }
    // Busy is tested before the step, so the Update that finishes the blink still writes the
    // model's visibility.
    if (_blink.isBusy()) {
        _blink.Update(dt);
        SetModelVisible(_blink.isVisible());
    }
}

void RideFitNinjaHero::SetModelVisible(bool visible) {
    if (engine::GameObject* m = _ninjaModel.Get()) m->SetActive(visible);
}

// Input closes with the tap, so further taps are dropped rather than queued until the strike ends
// or a leap lands.
RideFitNextState RideFitNinjaHero::UpdateInput(float, const PlayerInput* input) {
    if (_state == State::Move && _isEnablePlayerInput && input != nullptr && input->isAnyScreenTouchTrg()) {
        _isEnablePlayerInput = false;
        _attackState = AttackState::Standby;
    }
    return _state == State::Cancel ? RideFitNextState::Normal : RideFitNextState::RideFit;
}

RideFitNextState RideFitNinjaHero::Move(float deltaTime, bool& isLanding,
                                        FieldCollision::PlayerHitTestResult& hitResult) {
    isLanding = false;
    hitResult = FieldCollision::PlayerHitTestResult{};
    // Filled before the early returns, so the rider stays at the hero's feet while he stands or
    // celebrates.
    hitResult.newPos = _footPos;
    if (_state == State::Cancel) return RideFitNextState::Normal;
    if (_state != State::Move || _param == nullptr) return RideFitNextState::RideFit;

    // The hero's clock runs with the player's speed ratio.
    Player* player = _player.Get();
    const PomDefaultParamObj* defaults = player != nullptr ? player->defaultParam() : nullptr;
    const float defaultSpd = defaults != nullptr ? defaults->moveParam().defaultSpdX : 0.0f;
    // A rider at 10 with a default of 8 gives 1.25, and a frame of 0.016 s then counts as 0.02 s
    // for run, gravity and leap alike.
    const float rate = player != nullptr && defaultSpd > 0.0f ? player->landingMoveSpdX() / defaultSpd : 1.0f;
    const float b = rate * deltaTime;

    engine::Vector2 move;
    bool leapRunning = false;
    if (_jumpState == JumpState::On) {
        // A goal at or behind the start, or no leap speed, lands on the goal at once.
        const float T = _param->_jumpSpeed > 0.0f ? _jumpDistance.x / _param->_jumpSpeed : 0.0f;
        if (T <= 0.0f) {
            move = _jumpBasePos + _jumpDistance - _footPos;
        } else {
            const float c = _time + b;
            // With a distance of 6 and a speed of 12, T is 0.5. From 0.49 a step of 0.02 gives
            // 0.51, clamped to 0.5, so t is exactly 1 and the leap ends in this call.
            _time = std::min(c, T);
            const float t = _time / T;
            const float h = Nu::Jump::Height(_jumpDistance.y, t, _jumpTopRel);
            // The last step covers whatever is left to the goal, so rounding or a blocked step
            // does not shift the landing. The height is taken from the start each time and needs
            // no such correction.
            const float x = t >= 1.0f ? _jumpBasePos.x + _jumpDistance.x - _footPos.x : b * _param->_jumpSpeed;
            _moveDir = {x, _jumpBasePos.y + h - _footPos.y};
            move = _moveDir;
            leapRunning = c < T;
        }
    } else {
        const float scale = _playerController != nullptr ? _playerController->playerMoveParam().jumpGravityScale : 1.0f;
        // The x part stays 1 on the ground while y gathers pull until a hit clears it. With b =
        // 1/60, scale 1 and speed 6, the first step is about 0.1 right and 0.016 down.
        _moveDir.y += b * (scale * kGravity);
        move = _moveDir * (b * _param->_moveSpeed);
    }

    Nu::Math::Capsule2D capsule = _localCapsuleForTerrain;
    capsule.st = capsule.st + _footPos;
    capsule.ed = capsule.ed + _footPos;
    FieldCollision::PlayerHitTestResult sweep;
    // Swept before _jumpState is cleared below, so the final step of a leap still counts as
    // jumping.
    FieldCollision::PlayerHitTest(sweep, capsule, move, _footPos, _jumpState == JumpState::On,
                                  SpecialFieldCollision::ActionType::None);
    _footPos = sweep.newPos;
    if (engine::GameObject* o = _ninjaObj.Get()) o->transform().SetPosition({_footPos.x, _footPos.y, 0.0f});

    if (_jumpState == JumpState::On) {
        if (!leapRunning) {
            _isEnablePlayerInput = true;
            Play("Landing");
            _jumpState = JumpState::Off;
            // The leap stored its last step in _moveDir; the run needs a direction with x = 1
            // again.
            _moveDir = {1.0f, 0.0f};
        }
    } else if (sweep.hitCollider != nullptr) {
        _moveDir.y = 0.0f;
    }
    isLanding = sweep.onLanding;
    hitResult.newPos = _footPos;
    return RideFitNextState::RideFit;
}

// Taken from the current foot position, so a start point met during a leap begins a new one from
// there.
void RideFitNinjaHero::OnEnterAutoJumpStartPoint(engine::Vector2 goal, float jumpTopRel) {
    if (_state != State::Move) return;
    _time = 0.0f;
    _jumpTopRel = jumpTopRel;
    _jumpBasePos = _footPos;
    _jumpDistance = goal - _footPos;
    // The Jump clip replaces the strike, whose own event might no longer come to switch the sword
    // off.
    if (engine::GameObject* a = _attackCol.Get()) a->SetActive(false);
    _isEnablePlayerInput = false;
    // Otherwise Update would play a strike over the leap, or see a clip end and reopen input in
    // mid-air.
    _attackState = AttackState::Off;
    Play("Jump");
    _jumpState = JumpState::On;
}

void RideFitNinjaHero::ActivateAttackCollision() {
    engine::GameObject* a = _attackCol.Get();
    if (a == nullptr) return;
    a->SetActive(true);
    // Nudged to and fro so the physics sees a fresh contact; it never drifts.
    const engine::Vector3 p = a->transform().position();
    const float dx = _nudgeLeftNext ? -ATTACK_COL_MOVE_EPSILON : ATTACK_COL_MOVE_EPSILON;
    a->transform().SetPosition({p.x + dx, p.y, p.z});
    _nudgeLeftNext = !_nudgeLeftNext;
}

void RideFitNinjaHero::DeactivateAttackCollision() {
    if (engine::GameObject* a = _attackCol.Get()) a->SetActive(false);
}

// A blow that falls during a strike waits in VictoryBossStandby until the clip has run out; Update
// then calls Victory.
void RideFitNinjaHero::OnDownBoss() {
    if (_state != State::Move) return;
    if (IsCurrent("Attack01") || IsCurrent("Attack02")) {
        _state = State::VictoryBossStandby;
        return;
    }
    Victory();
}

void RideFitNinjaHero::Victory() {
    Play("Victory");
    _state = State::VictoryBoss;
}

// The marker in the damage's user data decides: the boss ends the ride even without a down, a foot
// soldier only with one, and damage without either marker changes nothing here.
void RideFitNinjaHero::OnDamage(bool down, const DamageEvent& damageEvent) {
    if (_state == State::Cancel || _state == State::Idle) return;
    engine::Object* from = damageEvent.userData();
    if (dynamic_cast<RideFitNinjaBossCollision*>(from) != nullptr) {
        CancelCore(down ? CancelState::Down : CancelState::Damage);
    } else if (dynamic_cast<RideFitNinjaZakoCollision*>(from) != nullptr) {
        if (down) {
            CancelCore(CancelState::Down);
            return;
        }
        Play("Damage");
        const PomDefaultParamObj* defaults = _player.Get() != nullptr ? _player->defaultParam() : nullptr;
        // Hides the model at once, as Update writes the blink's visibility only on its next run.
        SetModelVisible(false);
        _blink.Start(defaults != nullptr ? defaults->blinkNum() : 0,
                     defaults != nullptr ? defaults->blinkIntervalSec() : 0.0f);
    }
}

// Shared end of the ride: the exit point, or the feet if there is none, is where Pom is released.
// Only a down sets the animator's flag and hands over the bounce parameters, before Release.
void RideFitNinjaHero::CancelCore(CancelState cancelState) {
    engine::Vector2 exit = _footPos;
    if (engine::GameObject* e = _exitPos.Get()) exit = {e->transform().position().x, e->transform().position().y};
    if (cancelState != CancelState::Victory) Play("Damage");
    if (cancelState == CancelState::Down) {
        if (engine::Animator* a = _ninjaAnimator.Get()) a->SetBool("DownPlayer", true);
        if (_playerController != nullptr && _param != nullptr) {
            _playerController->SetDownEnemyAttackParam(_param->_playerDownParam);
        }
    }
    if (_playerController != nullptr) RideFitJudge::Release(*_playerController, exit, cancelState == CancelState::Down);
    _state = State::Cancel;
}

// The cancel type makes no difference. Idle is skipped because no ride has begun, and Cancel
// because the rider has already been released.
void RideFitNinjaHero::Cancel(RideFitCancelType) {
    if (_state != State::Idle && _state != State::Cancel) CancelCore(CancelState::Damage);
}
