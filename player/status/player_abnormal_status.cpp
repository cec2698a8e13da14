/*
 * A zone effect moves from None to In to Recover and back to None. Entering and leaving only
 * switch the state; Update runs the timers and sends the damage, in Recover as well as in In.
 */
#include "player/status/player_abnormal_status.h"

PlayerAbnormalStatus::PlayerAbnormalStatus() { Reset(); }

void PlayerAbnormalStatus::Reset() {
    // The damage type is kept, since listeners to this change still ask which zone has ended.
    _receiveEffect.SetValue(false);
    _state = State::None;
    _spdRatio = 1.0f;
}

void PlayerAbnormalStatus::OnEnter(const Param& param, DamageEvent::Type type) {
    if (_state != State::None) return;
    _damageType = type;
    _param = param;
    _state = State::In;
    _spdRatio = param.spdRatio();
    // The timer starts full, which brings the first tick on the next Update.
    _damageTimer = param.damageIntervalTime();
    _receiveEffect.SetValue(true);
}

void PlayerAbnormalStatus::OnExit() {
    if (_state != State::In) return;
    _state = State::Recover;
    _recoverTimer = 0.0f;
}

void PlayerAbnormalStatus::Update(float deltaTime) {
    if (_state == State::Recover) {
        _recoverTimer += deltaTime;
        if (_recoverTimer >= _param.recoverTime()) Reset();
    }
    // Tested after the recovery step, so the update that ends the recovery deals no damage.
    if (_state == State::None) return;
    _damageTimer += deltaTime;
    if (_damageTimer >= _param.damageIntervalTime()) {
        // Time past the interval is dropped: with an interval of 0.5 and steps of 0.3, ticks come
        // 0.6 apart.
        _damageTimer = 0.0f;
        _onDamage.OnNext(DamageEvent(_param.damage(), _damageType, nullptr));
    }
}
