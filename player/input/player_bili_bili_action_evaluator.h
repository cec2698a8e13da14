// Charge and discharge of the Biribiri form from a long hold of the action half.
//
// The Biribiri run state builds it once with the charge-wait time and the level-1
// charge-complete time, calls Reset on every entry and Update(playerInput) every
// frame; it discharges when onEvaluate delivers ChargeComplete.
#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"

class PlayerInput;

class PlayerBiliBiliActionEvaluator {
public:
    enum class ChargeStatus : int { Empty = 0, Charging = 1, ChargeComplete = 2 };
    enum class State : int { WaitInput = 0, InputContinue = 1 };

    PlayerBiliBiliActionEvaluator(float chargeStartTime, float chargeCompleteTime);

    void Update(const PlayerInput& input);
    void Reset();

    const engine::rx::IReadOnlyReactiveProperty<ChargeStatus>& chargeStatus() const { return _chargeStatus; }
    // The charge status at the lift of the hold.
    engine::rx::Observable<ChargeStatus> onEvaluate() const { return _onEvaluate.AsObservable(); }
    float chargePower() const { return _chargePower; }
    State state() const { return _state; }

private:
    engine::rx::ReactiveProperty<ChargeStatus> _chargeStatus{ChargeStatus::Empty};
    engine::rx::Subject<ChargeStatus> _onEvaluate;
    State _state = State::WaitInput;
    float _chargeStartTime;
    float _chargeCompleteTime;
    float _chargePower = 0.0f;
};
