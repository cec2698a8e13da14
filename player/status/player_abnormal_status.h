// PlayerAbnormalStatus: the effect of the stage's fire and puddle zones. While
// affected Pom takes damage at a fixed interval and runs slower; the effect goes
// on for the zone's recover time after leaving it. A zone entered before the
// last effect has reset is ignored.
#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "player/input/player_action_evaluator.h"
#include "player/player_state_params.h"
#include "common/damage_event.h"

class PlayerAbnormalStatus : public IAbnormalEffectStatus {
public:
    using Param = PlayerAbnormalStatusParam;
    enum class State : int { None = 0, In = 1, Recover = 2 };

    PlayerAbnormalStatus();

    void Reset();
    // Only in state None: starts the effect of the zone; the first tick comes on
    // the next Update.
    void OnEnter(const Param& param, DamageEvent::Type type);
    // Only in state In: the recover time starts.
    void OnExit();
    void Update(float deltaTime);

    // The periodic damage (damage, zone type, no user data).
    engine::rx::Observable<DamageEvent> onDamage() const { return _onDamage.AsObservable(); }
    // The current value on subscription, then each change.
    engine::rx::Observable<bool> receiveEffectChanged() const { return _receiveEffect.AsObservable(); }
    bool receiveEffect() const override { return _receiveEffect.value(); }
    float spdRatio() const { return _spdRatio; }
    DamageEvent::Type damageType() const { return _damageType; }
    State state() const { return _state; }

private:
    engine::rx::ReactiveProperty<bool> _receiveEffect{false};
    engine::rx::Subject<DamageEvent> _onDamage;
    Param _param;
    State _state = State::None;
    float _spdRatio = 1.0f;
    float _recoverTimer = 0.0f;
    float _damageTimer = 0.0f;
    DamageEvent::Type _damageType = DamageEvent::Type::Invalid;
};
