/*
 * Turns the held action press into a tackle through a small state machine, and the result into
 * speed, attack, shot permission, animation and effects. Each update runs the basic actions first,
 * then steps the machine with the press and Pom's x, then publishes the outcome. The model and the
 * effects hear of the start and end through subscriptions made on entry and dropped on exit.
 */
#include "player/state/run_state_macho.h"

#include "player/input/player_input.h"
#include "player/player.h"
#include "player/player_macho_param.h"
#include "player/presentation/effect/pom_macho_effect_manager.h"
#include "player/presentation/pom_controller.h"

// ---------------------------------------------------------------- tackle status

void RunStateMacho::MachoActionStatus::Setup(float tackleStartTime, float tackleDist, float tackleOffDist) {
    _tackleStartTime = tackleStartTime;
    _tackleDist = tackleDist;
    _tackleOffDist = tackleOffDist;
}

void RunStateMacho::MachoActionStatus::Reset() {
    _tackleActive.SetValue(false);
    _state = State::WaitInput;
    _canShotKedama = true;
}

void RunStateMacho::MachoActionStatus::Update(const PlayerInput& input, float posX, bool isJumping,
                                              bool receiveAbnormalEffect) {
    // An abnormal effect drops the press. Only Tackle still owes the off event, since TackleOff
    // raised it on the way in; a press still held afterwards starts over at WaitBoot.
    if (receiveAbnormalEffect) {
        if (_state == State::WaitInput) return;
        if (_state == State::Tackle) _onTackleOff.OnNext(engine::rx::Unit{});
        Reset();
        return;
    }
    const bool held = input.isCntKedamaShotAction();
    switch (_state) {
        case State::WaitInput:
            if (held) _state = State::WaitBoot;
            break;
        case State::WaitBoot:
            if (!held) {
                Reset();
            } else if (input.kedamaShotActionInputCntTime() >= _tackleStartTime && !isJumping) {
                // Reached on the ground only: a press held past the start time in the air stays in
                // WaitBoot.
                _tackleStartPosX = posX;
                _state = State::Tackle;
                // Stays false until Reset, so the release after a full tackle finds the shot
                // blocked.
                _canShotKedama = false;
            }
            break;
        case State::Tackle:
        case State::TackleOff: {
            const float d = posX - _tackleStartPosX;
            // With a distance of 6 and an offset of 1, the off event comes at 5 and the tackle
            // ends at 6. One long step may pass both in the same update.
            if (_state == State::Tackle && d >= _tackleOffDist) {
                _state = State::TackleOff;
                _onTackleOff.OnNext(engine::rx::Unit{});
            }
            // Checked before the distance, so a release or a jump goes straight back to WaitInput
            // and skips WaitRelease.
            if (isJumping || !held) {
                Reset();
            } else if (d >= _tackleDist) {
                _state = State::WaitRelease;
            }
            break;
        }
        case State::WaitRelease:
            if (!held) Reset();
            break;
    }
    // TackleOff still counts as active, so the speed and the attack last for the full distance.
    _tackleActive.SetValue(_state == State::Tackle || _state == State::TackleOff);
}

// ---------------------------------------------------------------- run state

RunStateMacho::RunStateMacho(Player& owner, PlayerActions& actions) : RunStateBase(owner, actions) {}

void RunStateMacho::OnEntry() {
    RunStateBase::OnEntry();
    const PlayerMachoParam* param = _owner.machoParam();
    const float startTime = param != nullptr ? param->tackleStartTime() : 0.0f;
    const float offOfs = param != nullptr ? param->tackleOfStartDistOfs() : 0.0f;
    const float dist = _owner.buttonParam().specialActionRate();
    _machoActionStatus.Setup(startTime, dist, dist - offOfs);
    _machoActionStatus.Reset();
    if (PomController* pc = _owner.pomController()) {
        _onTackleEventDisposer = pc->onTackle().Subscribe([this](engine::rx::Unit) { OnTackle(); });
    }
    // The reactive value hands over its current value first: skip it.
    _onTackleActiveChangedDisposer =
        _machoActionStatus.onTackleActiveChanged().Skip(1).Subscribe([this](bool v) { OnTackleActiveChanged(v); });
    _onTackleOffDisposer = _machoActionStatus.onTackleOff().Subscribe([this](engine::rx::Unit) { OnTackleOff(); });
}

void RunStateMacho::OnUpdate() {
    // Runs before the status update, so on the release frame the shot is still blocked; Reset
    // lifts the block only afterwards.
    DoBasicAction();
    const PlayerInput* input = _owner.playerInput();
    const PlayerAbnormalStatus* abnormal = _owner.abnormalStatus();
    if (input != nullptr) {
        _machoActionStatus.Update(*input, _owner.position().x, _owner.isJumping(),
                                  abnormal != nullptr && abnormal->receiveEffect());
    }
    if (PlayerActionEvaluator* eval = _owner.actionEvaluator()) eval->SetCanKedamaShot(_machoActionStatus.canShotKedama());
    const bool active = _machoActionStatus.tackleActive();
    if (PlayerAttackStatus* attack = _owner.attackStatus()) {
        // A jump attacks as a tackle even when no tackle is active.
        attack->set_specialAttackStatus(active || _owner.isJumping() ? PlayerAttackStatus::SpecialAttack::Tackle
                                                                     : PlayerAttackStatus::SpecialAttack::Default);
    }
    const PlayerMachoParam* param = _owner.machoParam();
    if (PlayerStatusSpdRatio* ratio = _owner.statusSpdRatio()) {
        ratio->SetTackleSpdRatio(active && param != nullptr ? param->tackleSpdRatio() : 1.0f);
    }
}

PomMachoEffectManager* RunStateMacho::machoEffectManager() const {
    return _owner.formEffects().machoEffectManager.Get();
}

void RunStateMacho::OnTackle() {
    // A model event that arrives after the tackle ended is dropped, as the EndTackle for that
    // tackle has already gone out.
    if (!_machoActionStatus.tackleActive()) return;
    if (PomMachoEffectManager* fx = machoEffectManager()) fx->StartTackle();
}

void RunStateMacho::OnTackleOff() {
    if (PomMachoEffectManager* fx = machoEffectManager()) fx->ChangeToTackleOff();
}

void RunStateMacho::OnTackleActiveChanged(bool active) {
    PomController* pc = _owner.pomController();
    if (active) {
        if (pc != nullptr) pc->Tackle();
        return;
    }
    if (PomMachoEffectManager* fx = machoEffectManager()) fx->EndTackle();
    if (pc != nullptr && !_owner.isJumping()) pc->EndTackle();
}

void RunStateMacho::OnLanding(engine::Collider2D* /*collider*/) {
    // Landing drops a tackle or a hold; a press still held begins again from WaitInput.
    _machoActionStatus.Reset();
    if (PomController* pc = _owner.pomController()) pc->JumpOff(_machoActionStatus.tackleActive());
}

void RunStateMacho::OnExit() {
    RunStateBase::OnExit();
    // The status is not reset here, so no change event would stop the effects; the next entry
    // resets it.
    if (PomMachoEffectManager* fx = machoEffectManager()) fx->EndTackle();
    _onTackleEventDisposer.Dispose();
    _onTackleActiveChangedDisposer.Dispose();
    _onTackleOffDisposer.Dispose();
}
