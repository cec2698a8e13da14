/*
 * Moves a hold of the action half from Empty through Charging to ChargeComplete and publishes the
 * status reached when the hold ends. Time comes from the input's own counter, so the input has to
 * be updated first in the frame.
 */
#include "player/input/player_bili_bili_action_evaluator.h"

#include "player/input/player_input.h"

PlayerBiliBiliActionEvaluator::PlayerBiliBiliActionEvaluator(float chargeStartTime, float chargeCompleteTime)
    : _chargeStartTime(chargeStartTime), _chargeCompleteTime(chargeCompleteTime) {}

void PlayerBiliBiliActionEvaluator::Reset() {
    _chargeStatus.SetValue(ChargeStatus::Empty);
    _state = State::WaitInput;
    _chargePower = 0.0f;
}

void PlayerBiliBiliActionEvaluator::Update(const PlayerInput& input) {
    if (_state == State::WaitInput) {
        if (input.beginKedamaShotActionInput()) _state = State::InputContinue;
        return;
    }
    if (!input.isCntKedamaShotAction()) {
        // Sent before Reset, which puts the status back to Empty and would lose the result.
        _onEvaluate.OnNext(_chargeStatus.value());
        Reset();
        return;
    }
    const float h = input.kedamaShotActionInputCntTime();
    switch (_chargeStatus.value()) {
        case ChargeStatus::Empty:
            if (h >= _chargeStartTime) _chargeStatus.SetValue(ChargeStatus::Charging);
            break;
        case ChargeStatus::Charging: {
            // Both times count from the start of the hold: with 0.5 and 1.5 the total is 2.0, so a
            // hold of 1.0 gives a power of 0.5, not a third.
            const float total = _chargeStartTime + _chargeCompleteTime;
            if (h >= total) {
                _chargeStatus.SetValue(ChargeStatus::ChargeComplete);
                _chargePower = 1.0f;
            } else {
                _chargePower = h / total;
            }
            break;
        }
        case ChargeStatus::ChargeComplete:
            break;
    }
}
