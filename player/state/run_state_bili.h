// RunStateBili: the Biribiri run. A long hold of the action half charges; a
// release at full charge discharges electricity around Pom for a time, toggling
// the discharge's attack collider on and off. Damage or an abnormal effect
// cancels a charge or a discharge. No jump, line or shot while charging.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "player/input/player_bili_bili_action_evaluator.h"
#include "player/state/run_state_base.h"

class PomBiliEffectManager;

class RunStateBili final : public RunStateBase {
public:
    enum class State : int { Normal = 0, Charging = 1, Discharge = 2 };

    RunStateBili(Player& owner, PlayerActions& actions) : RunStateBase(owner, actions) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    State state() const { return _state; }
    bool dischargeAttackActive() const { return _dischargeAttackActive; }
    float dischargeTimer() const { return _dischargeTimer; }

private:
    using ChargeStatus = PlayerBiliBiliActionEvaluator::ChargeStatus;

    void OnChangeChargeStatus(ChargeStatus status);
    void OnEvaluate(ChargeStatus status);
    void CancelCharge();
    // Switches the model's discharge collision (none on a model without it).
    void SetDischargeAttack(bool on);
    PomBiliEffectManager* effectManager() const;

    State _state = State::Normal;
    std::unique_ptr<PlayerBiliBiliActionEvaluator> _biliActionEvaluator;
    float _dischargeTimer = 0.0f;
    float _dischargeAttackTimer = 0.0f;
    bool _dischargeAttackActive = false;
    engine::Ref<PomBiliEffectManager> _effectManager;  // the model's, taken on each entry
    engine::rx::Subscription _onChargeStatus;
    engine::rx::Subscription _onEvaluate;
    engine::rx::Subscription _onReceiveAbnormalEffectDisposer;
    engine::rx::Subscription _onDamageDisposer;
};
