/*
 * Adds a charge and a timed discharge to the basic run. The evaluator follows the hold and calls
 * back: OnChangeChargeStatus moves the state to Charging, and OnEvaluate moves it on to Discharge
 * or back to Normal. During a discharge two timers count down in OnUpdate, one toggling the attack
 * collider and one ending the whole discharge. CancelCharge, called on damage or an abnormal
 * effect, brings any of these states back to Normal.
 */
#include "player/state/run_state_bili.h"

#include "engine/physics/collider_2d.h"
#include "player/input/player_input.h"
#include "player/player.h"
#include "player/player_bili_bili_param.h"
#include "player/presentation/effect/pom_bili_discharge_attack_collision.h"
#include "player/presentation/effect/pom_bili_effect_manager.h"
#include "player/presentation/pom_controller.h"

void RunStateBili::SetDischargeAttack(bool on) {
    // The flag is kept even without a collider, since OnUpdate toggles from it.
    _dischargeAttackActive = on;
    if (PomBiliDischargeAttackCollision* c = _owner.formEffects().biliDischargeAttackCollision.Get()) {
        c->SetColEnable(on);
    }
}

PomBiliEffectManager* RunStateBili::effectManager() const { return _effectManager.Get(); }

void RunStateBili::OnEntry() {
    RunStateBase::OnEntry();
    // Built on the first entry only and kept across exits, together with its two subscriptions;
    // the damage and abnormal-effect ones are made anew on each entry.
    if (!_biliActionEvaluator) {
        const PlayerBiliBiliParam* param = _owner.biliParam();
        const float wait = param != nullptr ? param->beginChargeWaitTime() : 0.0f;
        const float complete = param != nullptr ? param->GetChargeCompleteTime(1) : 0.0f;
        _biliActionEvaluator = std::make_unique<PlayerBiliBiliActionEvaluator>(wait, complete);
        _onChargeStatus =
            _biliActionEvaluator->chargeStatus().Subscribe([this](ChargeStatus s) { OnChangeChargeStatus(s); });
        _onEvaluate = _biliActionEvaluator->onEvaluate().Subscribe([this](ChargeStatus s) { OnEvaluate(s); });
    }
    if (const PlayerAbnormalStatus* abnormal = _owner.abnormalStatus()) {
        _onReceiveAbnormalEffectDisposer = abnormal->receiveEffectChanged().Subscribe([this](bool received) {
            if (received) CancelCharge();
        });
    }
    if (GameEventDispatcher* hub = _owner.gameEvent()) {
        _onDamageDisposer = hub->onDamage().Subscribe([this](const DamageEvent&) { CancelCharge(); });
    }
    _biliActionEvaluator->Reset();
    _state = State::Normal;
    _effectManager = _owner.formEffects().biliEffectManager;
    if (PomBiliEffectManager* fx = effectManager()) fx->OnStartIdle();
}

void RunStateBili::OnUpdate() {
    const PlayerInput* input = _owner.playerInput();
    switch (_state) {
        case State::Normal:
            // The case was chosen before this call, so DoBasicAction still runs in a frame in
            // which Update starts a charge.
            if (input != nullptr) _biliActionEvaluator->Update(*input);
            DoBasicAction();
            break;
        // Leaving out DoBasicAction blocks the actions and also the step-off check.
        case State::Charging:
            if (input != nullptr) _biliActionEvaluator->Update(*input);
            break;
        case State::Discharge: {
            // The evaluator is not updated here, so no new charge can build up during a discharge.
            DoBasicAction();
            const PlayerBiliBiliParam* param = _owner.biliParam();
            const float dt = deltaTime();
            _dischargeAttackTimer -= dt;
            if (_dischargeAttackTimer <= 0.0f) {
                SetDischargeAttack(!_dischargeAttackActive);
                if (param != nullptr) {
                    _dischargeAttackTimer =
                        _dischargeAttackActive ? param->dischargeAttackCoolTime() : param->dischargeAttackCntTime();
                }
            }
            _dischargeTimer -= dt;
            // Checked after the toggle, so a collider switched on in this very frame is switched
            // off again when the time is up.
            if (_dischargeTimer <= 0.0f) {
                SetDischargeAttack(false);
                if (PomController* pc = _owner.pomController()) pc->EndDisCharge();
                if (PomBiliEffectManager* fx = effectManager()) fx->OnStartIdle();
                _state = State::Normal;
                _biliActionEvaluator->Reset();
            }
            break;
        }
    }
}

void RunStateBili::OnChangeChargeStatus(ChargeStatus status) {
    if (status == ChargeStatus::Charging) {
        if (PomController* pc = _owner.pomController()) pc->StartBiliCharge();
        if (PomBiliEffectManager* fx = effectManager()) fx->OnStartCharge();
        _state = State::Charging;
    } else if (status == ChargeStatus::ChargeComplete) {
        // The state stays Charging at full charge; the discharge waits for OnEvaluate.
        if (PomBiliEffectManager* fx = effectManager()) fx->OnCompleteCharge();
    }
}

void RunStateBili::OnEvaluate(ChargeStatus status) {
    PomController* pc = _owner.pomController();
    if (status == ChargeStatus::ChargeComplete) {
        if (pc != nullptr) pc->StartDisCharge();
        if (PomBiliEffectManager* fx = effectManager()) fx->OnDischarge();
        if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextDischarge();
        const PlayerBiliBiliParam* param = _owner.biliParam();
        // Without parameters the time is 0, and the next discharge update ends it at once.
        _dischargeTimer = param != nullptr ? param->dischargeTime() : 0.0f;
        SetDischargeAttack(true);
        _dischargeAttackTimer = param != nullptr ? param->dischargeAttackCntTime() : 0.0f;
        _state = State::Discharge;
    } else {
        if (PomBiliEffectManager* fx = effectManager()) fx->OnStartIdle();
        if (pc != nullptr) pc->EndBiliCharge();
        _state = State::Normal;
    }
}

void RunStateBili::CancelCharge() {
    PomController* pc = _owner.pomController();
    // Reads _state before it is cleared below, so that only the animation really under way is
    // ended.
    if (_state == State::Discharge) {
        if (pc != nullptr) pc->EndDisCharge();
        if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextCancelDischarge();
    } else if (_state == State::Charging) {
        if (pc != nullptr) pc->EndBiliCharge();
    }
    _state = State::Normal;
    // Also done in Normal, where a hold may already be counting towards a charge.
    if (_biliActionEvaluator) _biliActionEvaluator->Reset();
    if (PomBiliEffectManager* fx = effectManager()) fx->OnStartIdle();
    SetDischargeAttack(false);
}

void RunStateBili::OnExit() {
    RunStateBase::OnExit();
    if (PomController* pc = _owner.pomController()) {
        // Both ends are called whatever the state; _state itself is reset on the next entry.
        pc->EndBiliCharge();
        pc->EndDisCharge();
    }
    _onReceiveAbnormalEffectDisposer.Dispose();
    _onDamageDisposer.Dispose();
    SetDischargeAttack(false);
    if (PomBiliEffectManager* fx = effectManager()) fx->StopAll(true);
}
