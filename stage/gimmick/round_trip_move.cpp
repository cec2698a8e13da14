/*
 * Steps a position through timed legs and waits, one state per Update. Advance steps the current
 * leg until it is no longer busy, and Wait counts up to its limit and then starts the next leg.
 * Both use the single _move, which keeps its last value between legs, so currentPosition rests at
 * the end it reached.
 */
#include "stage/gimmick/round_trip_move.h"

#include "engine/math/mathf.h"

void RoundTripMove::Move::Start(engine::Vector3 from, engine::Vector3 to, const engine::AnimationCurve& curve,
                                float time) {
    _from = from;
    _to = to;
    _curValue = from;
    _interpolateCurve = curve;
    _anmTime = time;
    _curTime = 0.0f;
    _isBusy = true;
}

engine::Vector3 RoundTripMove::Move::Update(float deltaTime) {
    if (!_isBusy) return _curValue;
    _curTime += deltaTime;
    _isBusy = _curTime < _anmTime;
    if (_isBusy) {
        // At 0.5 s of a 2 s leg a linear curve gives k = 0.25, so a move from x = 0 to x = 8
        // stands at 2.
        float k = engine::Mathf::Clamp01(_interpolateCurve.Evaluate(_curTime / _anmTime));
        _curValue = engine::Vector3::Lerp(_from, _to, k);
    } else {
        _curValue = _to;
    }
    return _curValue;
}

void RoundTripMove::Start(const TimeParam& param, engine::Vector3 startPosition, engine::Vector3 position0,
                          engine::Vector3 position1) {
    _param = param;
    _position0 = position0;
    _position1 = position1;
    _move.Start(startPosition, position0, _param.moveSpeedCurve_FirstTime, _param.moveTime_FirstTime);
    _state = State::MoveFirstTime;
}

void RoundTripMove::Stop() {
    // The position stays where the leg was cut off; a new Start is needed to move again.
    _move.Stop();
    _state = State::Stop;
}

void RoundTripMove::Advance(float deltaTime, State waitState) {
    _move.Update(deltaTime);
    if (_move.isBusy()) return;
    // Time past the end of a leg is not carried into the wait. With steps of 0.3 s, a 1 s leg ends
    // on update 4, and a 0.5 s wait ends on update 6.
    _time = 0.0f;
    _justStateChange = true;
    _state = waitState;
}

void RoundTripMove::Wait(float deltaTime, float waitTime, engine::Vector3 from, engine::Vector3 to, float moveTime,
                         const engine::AnimationCurve& curve, State next) {
    _time += deltaTime;
    if (_time < waitTime) return;
    // This only arms the leg; its first step comes with the next Update. A zero wait therefore
    // still takes one Update.
    _move.Start(from, to, curve, moveTime);
    _justStateChange = true;
    _state = next;
}

void RoundTripMove::Update(float deltaTime) {
    // Cleared on entry, so a change is visible to the owner only until the next Update.
    _justStateChange = false;
    switch (_state) {
        case State::MoveFirstTime: Advance(deltaTime, State::WaitFirstTime); break;
        case State::Move0to1: Advance(deltaTime, State::Wait0to1); break;
        case State::Move1to0: Advance(deltaTime, State::Wait1to0); break;
        case State::WaitFirstTime:
            Wait(deltaTime, _param.waitTime_FirstTime, _position0, _position1, _param.moveTime_0to1,
                 _param.moveSpeedCurve_0to1, State::Move0to1);
            break;
        // Same leg as after WaitFirstTime, since both waits stand at position0; only the wait time
        // differs.
        case State::Wait1to0:
            Wait(deltaTime, _param.waitTime_1to0, _position0, _position1, _param.moveTime_0to1,
                 _param.moveSpeedCurve_0to1, State::Move0to1);
            break;
        case State::Wait0to1:
            Wait(deltaTime, _param.waitTime_0to1, _position1, _position0, _param.moveTime_1to0,
                 _param.moveSpeedCurve_1to0, State::Move1to0);
            break;
        case State::Stop: break;
    }
}
