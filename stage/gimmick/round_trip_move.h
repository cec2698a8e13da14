// A ping-pong mover: first from a start point to position0, then back and forth
// between position0 and position1 with a wait at each end, each leg shaped by
// its own speed curve. The owner advances it by hand and places itself at
// currentPosition.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/math/vector.h"

class RoundTripMove {
public:
    enum class State { Stop = 0, MoveFirstTime = 1, WaitFirstTime = 2, Move0to1 = 3, Wait0to1 = 4, Move1to0 = 5, Wait1to0 = 6 };

    struct TimeParam {
        float moveTime_FirstTime = 1.0f;
        engine::AnimationCurve moveSpeedCurve_FirstTime = engine::AnimationCurve::Linear(0, 0, 1, 1);
        float waitTime_FirstTime = 0.0f;
        float moveTime_0to1 = 1.0f;
        engine::AnimationCurve moveSpeedCurve_0to1 = engine::AnimationCurve::Linear(0, 0, 1, 1);
        float waitTime_0to1 = 0.0f;
        float moveTime_1to0 = 1.0f;
        engine::AnimationCurve moveSpeedCurve_1to0 = engine::AnimationCurve::Linear(0, 0, 1, 1);
        float waitTime_1to0 = 0.0f;
    };

    // The curve-driven position tween of one leg: progress = curve(t / time)
    // clamped to 0..1; the end is written exactly once the time is reached, and a
    // zero time arrives on the first update without dividing by it.
    class Move {
    public:
        void Start(engine::Vector3 from, engine::Vector3 to, const engine::AnimationCurve& curve, float time);
        engine::Vector3 Update(float deltaTime);
        void Stop() { _isBusy = false; }
        bool isBusy() const { return _isBusy; }
        engine::Vector3 value() const { return _curValue; }

    private:
        engine::Vector3 _curValue;
        engine::Vector3 _from;
        engine::Vector3 _to;
        float _curTime = 0.0f;
        float _anmTime = 0.0f;
        bool _isBusy = false;
        engine::AnimationCurve _interpolateCurve;
    };

    void Start(const TimeParam& param, engine::Vector3 startPosition, engine::Vector3 position0,
               engine::Vector3 position1);
    void Update(float deltaTime);
    void Stop();

    State state() const { return _state; }
    bool justStateChange() const { return _justStateChange; }
    engine::Vector3 currentPosition() const { return _move.value(); }
    engine::Vector3 positon0() const { return _position0; }
    engine::Vector3 positon1() const { return _position1; }
    const TimeParam& param() const { return _param; }

private:
    void Wait(float deltaTime, float waitTime, engine::Vector3 from, engine::Vector3 to, float moveTime,
              const engine::AnimationCurve& curve, State next);
    void Advance(float deltaTime, State waitState);

    State _state = State::Stop;
    float _time = 0.0f;
    bool _justStateChange = false;
    Move _move;
    engine::Vector3 _position0;
    engine::Vector3 _position1;
    TimeParam _param;
};
