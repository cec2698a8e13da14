/*
 * Lets Pom float when the jump is held through a fall, and ride wind routes. Each update steps the
 * speed and stamina ramps, handles the action and the held jump, and then advances the state.
 * StartFuwaFuwa and EndFuwaFuwa change gravity, speed and animation as a pair; a wind ride is a
 * float whose position comes from the route while the auto-run is paused. OnExit ends a float or
 * ride that is still going on.
 */
#include "player/state/run_state_fuwa.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/core/log.h"

#include "player/input/player_input.h"
#include "player/player.h"
#include "player/presentation/effect/pom_fuwa_effect_manager.h"
#include "player/presentation/pom_controller.h"
#include "stage/gimmick/fuwa_wind_route.h"

// ---------------------------------------------------------------- helpers

void RunStateFuwa::Ramp::Start(float from_, float to_, float duration_, bool easeIn_) {
    active = true;
    // Stays true after the ramp has finished, unlike active, so the caller can tell a finished
    // ramp from one not begun.
    started = true;
    easeIn = easeIn_;
    from = from_;
    to = to_;
    duration = duration_;
    elapsed = 0.0f;
}

float RunStateFuwa::Ramp::Step(float dt) {
    elapsed += dt;
    // A duration of 0 gives t = 1, so the first step lands on the target. From 1 to 0 over 2
    // seconds, after 1 second t is 0.5: easing out gives sin(45°) = 0.71 and a value of 0.29,
    // easing in gives 1 - cos(45°) = 0.29 and a value of 0.71.
    const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    const float half = static_cast<float>(std::numbers::pi) * 0.5f;
    const float e = easeIn ? 1.0f - std::cos(t * half) : std::sin(t * half);
    if (t >= 1.0f) active = false;
    return t >= 1.0f ? to : from + (to - from) * e;
}

void RunStateFuwa::FuwaFuwaInputEvaluator::Update(PlayerActionEvaluator::ActionType type, bool jumpSuccess,
                                                  const PlayerInput& input, bool receiveAbnormalEffect) {
    if (_state == State::CntJumpInput) {
        // Once let go or cut off by an abnormal effect, the press counts again only after another
        // successful jump.
        if (!input.isCntJumpAction() || receiveAbnormalEffect) _state = State::None;
    } else if (type == PlayerActionEvaluator::ActionType::Jump && jumpSuccess && !receiveAbnormalEffect) {
        _state = State::CntJumpInput;
    }
}

// ---------------------------------------------------------------- run state

RunStateFuwa::RunStateFuwa(Player& owner, PlayerActions& actions) : RunStateBase(owner, actions) {
    if (const PlayerFuwaFuwaParam* p = owner.fuwaParam()) _param = *p;
}

void RunStateFuwa::OnEntry() {
    RunStateBase::OnEntry();
    _state = State::Normal;
    _fuwaInputEvaluator.Reset();
    _spdXScale = 1.0f;
    _fuwaActiveDistX = _owner.buttonParam().specialActionRate();
    if (GameEventDispatcher* hub = _owner.gameEvent()) {
        _onDamageDisposer = hub->onDamage().Subscribe([this](const DamageEvent&) { OnDamage(); });
        _onEnterFuwaWindDisposer =
            hub->onEnterFuwaWindRoute().Subscribe([this](FuwaWindRoute* route) { OnEnterFuwaWind(route); });
    }
    _fuwafuwaStartCount = 0;
}

void RunStateFuwa::StepTweens(float dt) {
    if (_spdXTweener.active) {
        _spdXScale = _spdXTweener.Step(dt);
        if (PlayerStatusSpdRatio* ratio = _owner.statusSpdRatio()) ratio->SetFuwaFuwaSpdRatio(_spdXScale);
    }
    if (_staminaAnm.active) {
        const float stamina = _staminaAnm.Step(dt);
        if (PomController* pc = _owner.pomController()) pc->SetFuwaStamina(stamina);
    }
}

void RunStateFuwa::OnUpdate() {
    StepTweens(deltaTime());
    BasicActionResult r;
    if (_param.canRideFuwaWindAlways() && _state == State::FuwaFuwaWind) {
        // Riding for good: lines and shots only; no jump, no press tracking, no step-off check.
        const PlayerActionEvaluator* eval = _owner.actionEvaluator();
        const PlayerInput* input = _owner.playerInput();
        if (eval != nullptr && input != nullptr) DispatchAction(eval->Evaluate(*input), false);
    } else {
        r = DoBasicAction();
        const PlayerAbnormalStatus* abnormal = _owner.abnormalStatus();
        const bool receive = abnormal != nullptr && abnormal->receiveEffect();
        if (const PlayerInput* input = _owner.playerInput()) {
            _fuwaInputEvaluator.Update(r.actionType, r.jumpSuccess, *input, receive);
        }
    }
    const float x = _owner.position().x;
    switch (_state) {
        case State::Normal:
            // The count is above 0 from a float until Pom lands or the state is entered again, so
            // a fall leads to one float per airtime.
            if (_owner.isJumping() && _owner.moveVelocity().y < 0.0f && _fuwafuwaStartCount <= 0) {
                _fallStartX = x;
                _state = State::Normal_Falling;
            }
            break;
        case State::Normal_Falling:
            if (r.jumpSuccess || (!_owner.isJumping() && _owner.moveVelocity().y < 0.0f)) {
                // With a start distance of 1, a fall begun at x = 10 turns into a float from x =
                // 11 on, if the jump is still held.
                _state = State::Normal;
            } else if (x - _fallStartX >= _param.fukuramiStartDistX() && _fuwaInputEvaluator.isCntJumpInput()) {
                StartFuwaFuwa();
            }
            break;
        case State::FuwaFuwa: {
            // Measured from the start of the fall, not of the float: with a range of 5 and a start
            // distance of 1, about 4 are left for the float itself.
            const float d = x - _fallStartX;
            // With a range of 5 and an offset of 1 the panic begins at d = 4.
            if (!_staminaAnm.started && _fuwaActiveDistX - d <= _param.fuwaPanicStartDistXOfs()) {
                if (PomFuwaEffectManager* fx = _owner.formEffects().fuwaEffectManager.Get()) fx->PlaySweat();
                _staminaAnm.Start(1.0f, 0.0f, _param.fuwaPanicAnmBlendTime(), false);
            }
            if (d > _fuwaActiveDistX || !_fuwaInputEvaluator.isCntJumpInput()) EndFuwaFuwa();
            break;
        }
        case State::FuwaFuwaWind: UpdateFuwaWind(deltaTime()); break;
    }
}

FuwaWindRoute* RunStateFuwa::windRoute() const { return _windRoute.Get(); }

void RunStateFuwa::OnEnterFuwaWind(FuwaWindRoute* route) {
    if (route == nullptr) return;
    // A route met outside a float is taken only with canRideFuwaWindAlways, which starts the float
    // first. Met during a ride, it replaces the old route and the blend starts afresh.
    if (_state != State::FuwaFuwa && _state != State::FuwaFuwaWind) {
        if (!_param.canRideFuwaWindAlways()) return;
        StartFuwaFuwa();
    }
    _fuwaWindElapsedTime = 0.0f;
    _fuwaWindStartY = _owner.position().y;
    _windRoute = engine::Ref<FuwaWindRoute>(route);
    _state = State::FuwaFuwaWind;
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    TraceWindRide("on");
}

void RunStateFuwa::TraceWindRide(const char* what) const {
    const engine::Vector3 p = _owner.position();
    char at[48];
    std::snprintf(at, sizeof at, " at (%.2f, %.2f)", p.x, p.y);
    engine::Trace::Write("player", std::string("wind ride ") + what + at);
}

void RunStateFuwa::UpdateFuwaWind(float dt) {
    FuwaWindRoute* route = _windRoute.Get();
    if (route == nullptr) {
        EndFuwaWind();
        return;
    }
    const float blend = route->param().routeOnBlendTime();
    // A blend time of 0 skips this branch and with it the division.
    if (_fuwaWindElapsedTime < blend) {
        _fuwaWindElapsedTime += dt;
        const float t = std::min(_fuwaWindElapsedTime / blend, 1.0f);
        // Lerps from the current position, not from the start, so each frame closes a share t of
        // the gap that is left. At t = 0.5 a gap of 2 becomes 1, and at t = 1 Pom is on the route.
        const engine::Vector3 p = engine::Vector3::Lerp(_owner.position(), route->pos(), t);
        // Keeps Pom from sinking below the height at which the wind was entered while blending.
        _owner.SetPosition({p.x, std::max(p.y, _fuwaWindStartY)});
    } else {
        const engine::Vector3 p = route->pos();
        _owner.SetPosition({p.x, p.y});
    }
    if (!route->isMoving() || (!_param.canRideFuwaWindAlways() && !_fuwaInputEvaluator.isCntJumpInput())) {
        EndFuwaWind();
    }
}

void RunStateFuwa::EndFuwaWind() {
    TraceWindRide("off");
    EndFuwaFuwa();
    _windRoute = {};
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
}

void RunStateFuwa::StartFuwaFuwa() {
    ++_fuwafuwaStartCount;
    // Starts from the current scale, so a ramp cut short goes on without a jump in speed.
    _spdXTweener.Start(_spdXScale, _param.fuwaMoveSpdXScale(), _param.timeToFuwaMoveSpdX(), true);
    if (PomController* pc = _owner.pomController()) {
        pc->StartFuwaFuwa();
        pc->SetFuwaStamina(1.0f);
    }
    if (PlayerMove* move = _owner.playerMove()) {
        move->set_gravityScale(_param.fuwaGraivityScale());
        move->set_upSpdLimitAtMinusGravity(_param.fuwaUpSpdLimit());
    }
    _staminaAnm = Ramp{};
    _state = State::FuwaFuwa;
}

void RunStateFuwa::EndFuwaFuwa() {
    _spdXTweener.Start(_spdXScale, 1.0f, _param.timeToDefualtMoveSpdX(), false);
    if (PomController* pc = _owner.pomController()) pc->EndFuwaFuwa();
    _state = State::Normal;
    if (PlayerMove* move = _owner.playerMove()) {
        move->ResetGravityScale();
        move->ResetUpSpdLimitAtMinusGravity();
    }
    _fuwaInputEvaluator.Reset();
    if (PomFuwaEffectManager* fx = _owner.formEffects().fuwaEffectManager.Get()) fx->StopSweat();
    _staminaAnm = Ramp{};
}

void RunStateFuwa::OnDamage() {
    // A wind ride isn't ended here. Without canRideFuwaWindAlways, UpdateFuwaWind ends it once it
    // finds the press gone.
    if (_state == State::FuwaFuwa) EndFuwaFuwa();
    _fuwaInputEvaluator.Reset();
}

void RunStateFuwa::OnLanding(engine::Collider2D* collider) {
    RunStateBase::OnLanding(collider);
    _fuwafuwaStartCount = 0;
}

void RunStateFuwa::OnExit() {
    RunStateBase::OnExit();
    // Left mid-ride, the ride ends too: float gravity and the move pause must not stay.
    if (_state == State::FuwaFuwaWind) {
        EndFuwaWind();
    } else if (_state == State::FuwaFuwa) {
        EndFuwaFuwa();
    }
    // A ramp back to 1, perhaps begun by the End calls just now, gets no more steps after the
    // exit, so the ratio is set directly.
    _spdXTweener = Ramp{};
    _spdXScale = 1.0f;
    if (PlayerStatusSpdRatio* ratio = _owner.statusSpdRatio()) ratio->SetFuwaFuwaSpdRatio(1.0f);
    _onDamageDisposer.Dispose();
    _onEnterFuwaWindDisposer.Dispose();
}
