/*
 * Carries Pom through a dash gate: the arms stretch to the gate, the run speeds up until Pom
 * passes an end x beyond it, then eases back to normal. OnEntry subscribes to the player's events,
 * finds the gate and starts both speed ratios. Each OnUpdate advances the ratios, hands them to
 * the movement and then runs the current phase. Input during the dash or the slowdown goes through
 * DoAction, which can extend the dash or leave the state. Walls, stomps, landings and boss damage
 * arrive as events between updates, and OnExit undoes what they and the phases have set.
 */
#include "player/state/dash_gate_state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween_manager.h"
#include "foundation/sound/sound_player.h"
#include "player/aim/aim_contracts.h"
#include "player/aim/player_actions.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"
#include "player/state/i_player_state_effects.h"
#include "stage/event/i_enemy.h"
#include "stage/manager/stage_manager.h"

// ---------------------------------------------------------------- ratio

void DashGateState::SpdRatio::Reset(float value) {
    // A duration of 0 makes the ratio idle, so Update leaves the value alone until the next Start.
    _value = value;
    _timer = 0.0f;
    _duration = 0.0f;
    _curve = nullptr;
}

// The curve is kept by pointer, so it must outlive the easing. Here the curves come from the
// tuning that _param points to.
void DashGateState::SpdRatio::Start(float from, float to, const engine::AnimationCurve& curve, float duration,
                                    bool clamped) {
    _from = from;
    _to = to;
    _curve = &curve;
    _duration = duration;
    _clamped = clamped;
    _value = from;
    _timer = 0.0f;
}

void DashGateState::SpdRatio::Update(float dt) {
    if (_timer >= _duration) return;
    _timer += dt;
    if (_duration > _timer) {
        float c = _curve != nullptr ? _curve->Evaluate(std::min(_timer / _duration, 1.0f)) : _timer / _duration;
        if (_clamped) c = std::clamp(c, 0.0f, 1.0f);
        _value = _from + (_to - _from) * c;
    } else {
        _value = _to;
    }
}

// ---------------------------------------------------------------- state

DashGateState::DashGateState(Player& owner)
    : PlayerStateBase(owner), _param(&kNoParam), _armPosCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

// The jump takes as long as running the distance would: 3 units at speed 6 give 0.5 s. A speed of
// 0, or a goal behind Pom, falls back to one frame time, which keeps the duration from being zero
// or negative.
float DashGateState::AutoJumpDuration(float distX, float runSpdX, float frameTime) {
    const float d = runSpdX > 0.0f ? distX / runSpdX : 0.0f;
    return std::max(d, frameTime);
}

// When the gate is gone Pom's own x stands in, so the dash end lies the tuning's offset ahead of
// Pom.
float DashGateState::GateX() const {
    const IKenobashiAimTarget* gate = _gate.Get();
    return gate != nullptr ? gate->targetPosition().x : _owner.position().x;
}

void DashGateState::OnEntry() {
    engine::Trace::Write("player", "state DashGate");
    // Clears a request left from an earlier entry, which would otherwise end this one on its first
    // update.
    _cancelRequested = false;
    _onLandingDisposer = _owner.onLanding().Subscribe([this](engine::Collider2D*) { OnLanding(); });
    _onStompEnemyDisposer = _owner.onStompEnemy().Subscribe([this](IEnemy* e) { OnStompEnemy(e); });
    _onHitWallDisposer = _owner.onHitWall().Subscribe([this](engine::Collider2D* c) { OnHitWall(c); });
    if (GameEventDispatcher* hub = _owner.gameEvent()) {
        _onBossDamageDisposer = hub->onBossDamage().Subscribe([this](engine::rx::Unit) { OnBossDamage(); });
    }
    if (const PlayerAbnormalStatus* abnormal = _owner.abnormalStatus()) {
        // Acted on in the next update: the machine is not changed from inside a change.
        _onEnterCancelAreaDisposer = abnormal->receiveEffectChanged().Subscribe([this](bool received) {
            if (received) _cancelRequested = true;
        });
    }
    // Held by reference: the tuning asset outlives the state.
    const PomDefaultParamObj* param = _owner.defaultParam();
    // Falls back to kNoParam, so the later phases and OnExit can read _param without a null check.
    _param = param != nullptr ? &param->dashGateParam() : &kNoParam;
    _playerMove = _owner.playerMove();
    IKenobashiAimTarget* gate = _owner.actions().firstLineTarget();
    _gate = engine::Ref<IKenobashiAimTarget>(gate);
    // With the gate at x 20 and an offset of 5, the dash ends at x 25.
    _dashEndPosX = GateX() + _param->_accEndOfsX;
    const engine::Vector3 pom = _owner.position();
    const engine::Vector3 gatePos = gate != nullptr ? gate->targetPosition() : pom;
    SoundPlayer::PlayAt("SE_GMK_Hook_Stick", (pom + gatePos) * 0.5f);
    PomController* pc = _owner.pomController();
    const engine::Vector3 left = pc != nullptr ? pc->leftArmPos() : pom;
    const engine::Vector3 right = pc != nullptr ? pc->rightArmPos() : pom;
    // Without a gate each arm eases from its position to the same position, so the phase still
    // lasts its time and leads on to the dash.
    _leftArmPos.Start(left, gate != nullptr ? gate->leftArmAttachPos() : left, _armPosCurve, _param->_kenobashiTime);
    _rightArmPos.Start(right, gate != nullptr ? gate->rightArmAttachPos() : right, _armPosCurve,
                       _param->_kenobashiTime);
    _owner.RaiseStartDashGate();
    _state = State::Kenobashi;
    _spdRatioX.Reset(1.0f);
    _spdRatioY.Reset(1.0f);
    // The ratios start rising while the arms still stretch. X may overshoot its target where the
    // curve leaves 0..1; Y is clamped and stays between its two ends.
    _spdRatioX.Start(1.0f, _param->_dashGateSpdRatioX, _param->_spdRatioAnmCurve, _param->_spdRatioAnmTime, false);
    _spdRatioY.Start(1.0f, _param->_dashGateSpdRatioY, _param->_spdRatioAnmCurve, _param->_spdRatioAnmTime, true);
}

void DashGateState::OnUpdate() {
    // Handled before anything else, and returns at once so that no speed or phase work follows the
    // change of state.
    if (_cancelRequested) {
        _owner.ChangeState(Player::OwnerState::Normal);
        return;
    }
    const float dt = _owner.world().clock().deltaTime();
    _spdRatioX.Update(dt);
    _spdRatioY.Update(dt);
    PomController* pc = _owner.pomController();
    if (_playerMove != nullptr) {
        _playerMove->set_spdRatioX(_spdRatioX.value());
        _playerMove->set_spdRatioY(_spdRatioY.value());
        // The run animation takes its speed from the horizontal ratio, so the legs keep pace with
        // the dash.
        if (pc != nullptr) pc->SetRunAnmSpd(_playerMove->spdRatioX());
    }
    switch (_state) {
        case State::Kenobashi: {
            const engine::Vector3 l = _leftArmPos.Update(dt);
            const engine::Vector3 r = _rightArmPos.Update(dt);
            if (pc != nullptr) pc->SetArmPos(l, r);
            // Both arms were started with the same duration, so the left one serves as the clock
            // for the pair.
            if (!_leftArmPos.isBusy()) StartAccel();
            break;
        }
        case State::Dash:
            if (pc != nullptr) pc->SetArmPos(_leftArmPos.value(), _rightArmPos.value());
            DoAction();
            // The phase is tested again because DoAction may have left the state, and OnExit sets
            // None. The end x is also read after the input, so a dash just extended does not slow
            // down in the same frame.
            if (_state == State::Dash && _owner.position().x >= _dashEndPosX) StartDecel();
            break;
        case State::SpeedDown:
            DoAction();
            // Needs both the finished ease and ground contact: Pom in the air stays in this state
            // until landing. A new gate hit in DoAction puts the phase back to Dash and skips
            // this.
            if (_state == State::SpeedDown && !_spdRatioX.isBusy() && _owner.isLanding()) {
                _owner.ChangeState(Player::OwnerState::Normal);
            }
            break;
        case State::None: break;
    }
}

void DashGateState::DoAction() {
    const PlayerActionEvaluator* eval = _owner.actionEvaluator();
    const PlayerInput* input = _owner.playerInput();
    if (eval == nullptr || input == nullptr) return;
    using Action = PlayerActionEvaluator::ActionType;
    switch (eval->Evaluate(*input)) {
        case Action::Jump: _owner.actions().TryJump(); break;
        // The hair line leaves the dash.
        case Action::Kenobashi: _owner.actions().Kenobashi(); break;
        case Action::KedamaShot: _owner.actions().KedamaShot(); break;
        case Action::DashGate: {
            // A missing target keeps the gate already held, and the end x is measured from that
            // one.
            if (IKenobashiAimTarget* gate = _owner.actions().firstLineTarget())
                _gate = engine::Ref<IKenobashiAimTarget>(gate);
            _dashEndPosX = GateX() + _param->_accEndOfsX;
            // During Dash, moving the end x is enough, since the ratios are already heading for
            // the dash speed.
            if (_state != State::SpeedDown) break;
            // Starts from the current ratio so the speed does not jump: slowed to 1.4, it climbs
            // from 1.4 and not from 1.
            _spdRatioX.Start(_spdRatioX.value(), _param->_dashGateSpdRatioX, _param->_spdRatioAnmCurve,
                             _param->_spdRatioAnmTime, false);
            _spdRatioY.Start(_spdRatioY.value(), _param->_dashGateSpdRatioY, _param->_spdRatioAnmCurve,
                             _param->_spdRatioAnmTime, true);
            StartAccel();
            break;
        }
        case Action::None: break;
    }
}

// Entered when the arms arrive, and again when a gate is caught during the slowdown. The Accel
// status and the camera hint set here are taken back by StartDecel or by OnExit.
void DashGateState::StartAccel() {
    if (IKenobashiAimTarget* gate = _gate.Get()) gate->OnGimmickSucces();
    SoundPlayer::PlayAt("SE_GMK_Dash_SPDUp", _owner.position());
    _state = State::Dash;
    if (PomController* pc = _owner.pomController()) pc->DashGateOn();
    if (PlayerAttackStatus* attack = _owner.attackStatus()) attack->set_playerStatus(PlayerStatus::Accel);
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextEnterCamHintArea(_param->_camHintParam);
    // Measured afresh, since the gate or Pom may have moved since the last reading.
    _dashEndPosX = GateX() + _param->_accEndOfsX;
}

// Eases from whatever ratios hold now, so it also works when boss damage cuts the stretch or the
// speed-up short.
void DashGateState::StartDecel() {
    _spdRatioX.Start(_spdRatioX.value(), 1.0f, _param->_spdRatioEndAnmCurve, _param->_sdpRatioEndAnmTime, false);
    _spdRatioY.Start(_spdRatioY.value(), 1.0f, _param->_spdRatioEndAnmCurve, _param->_sdpRatioEndAnmTime, true);
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextExitCamHintArea(_param->_camHintParam);
    _state = State::SpeedDown;
    if (PomController* pc = _owner.pomController()) pc->DashGateOff();
    if (PlayerAttackStatus* attack = _owner.attackStatus()) attack->ResetDefaultPlayerStatus();
}

// After OnExit the phase is None and the event is ignored. During SpeedDown it restarts the ease
// from the current ratio.
void DashGateState::OnBossDamage() {
    if (_state == State::None) return;
    StartDecel();
}

// Turns a wall hit into a hop onto the collider's top centre: bounds from x 10 to 12 with the top
// at 3 give the goal (11, 3). Further hits are ignored while a hop is active, so one jump is not
// restarted by the wall it is climbing.
void DashGateState::OnHitWall(engine::Collider2D* collider) {
    if (_autoJumpTween.isActive() || collider == nullptr) return;
    if (PomController* pc = _owner.pomController()) pc->JumpOn();
    // Holds the player's own movement while the tween places the transform, so the two do not work
    // against each other.
    if (_playerMove != nullptr) _playerMove->set_pause(true);
    const engine::Aabb2D b = collider->bounds();
    const engine::Vector3 pos = _owner.transform().localPosition();
    const engine::Vector3 goal(b.center().x, b.max.y, pos.z);
    const float spd = _playerMove != nullptr ? _playerMove->CalcLandingMoveSpdX() : 0.0f;
    const float duration = AutoJumpDuration(goal.x - _owner.position().x, spd, _owner.world().clock().fixedDeltaTime());
    _autoJumpTween = engine::TweenManager::Of(_owner.world())
                         .LocalJump(_owner.transform(), goal, kAutoJumpPower, 1, duration)
                         .SetEase(engine::Ease::Linear)
                         .SetLink(&_owner.gameObject())
                         .OnComplete([this] {
                             if (_playerMove != nullptr) _playerMove->set_pause(false);
                             // An empty handle lets the next wall hit start a new hop.
                             _autoJumpTween = engine::TweenHandle();
                         });
}

void DashGateState::OnStompEnemy(IEnemy* enemy) {
    if (_playerMove != nullptr) _playerMove->OnEnemyStomp();
    if (IPlayerStateEffects* fx = _owner.stateEffects()) {
        // A stomp without an enemy shows its effect at Pom's position.
        fx->ShowStompEffect(enemy != nullptr ? enemy->stompEffectPos() : _owner.position());
    }
    if (PomController* pc = _owner.pomController()) pc->Stomp();
}

void DashGateState::OnLanding() {
    if (PomController* pc = _owner.pomController()) pc->JumpOff(false);
}

void DashGateState::OnExit() {
    // Set first, so boss damage raised during the cleanup cannot start another slowdown.
    _state = State::None;
    if (_autoJumpTween.isActive()) _autoJumpTween.Kill();
    _autoJumpTween = engine::TweenHandle();
    _onLandingDisposer.Dispose();
    _onStompEnemyDisposer.Dispose();
    _onEnterCancelAreaDisposer.Dispose();
    _onHitWallDisposer.Dispose();
    _onBossDamageDisposer.Dispose();
    if (_playerMove != nullptr) {
        _playerMove->set_spdRatioX(1.0f);
        _playerMove->set_spdRatioY(1.0f);
        // A killed automatic jump leaves the run held.
        _playerMove->set_pause(false);
    }
    // Repeated here because the state can be left in the middle of the dash, before StartDecel has
    // run.
    if (PomController* pc = _owner.pomController()) {
        pc->DashGateOff();
        pc->SetRunAnmSpd(1.0f);
    }
    if (PlayerAttackStatus* attack = _owner.attackStatus()) attack->ResetDefaultPlayerStatus();
    // The hint is withdrawn while the stage manager still exists; during teardown the event is
    // skipped.
    if (StageManager::IsAlive()) {
        if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextExitCamHintArea(_param->_camHintParam);
    }
    _gate.Reset();
}
