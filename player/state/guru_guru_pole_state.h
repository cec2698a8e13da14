// GuruGuruPoleState: the line pulls Pom to a circling pole; he circles it,
// climbing up and down between its top and bottom with a wait at each end, until
// a touch anywhere on the screen launches him from the circle's 90-degree point
// on the next frame. The auto-run is paused and the camera fixed on the pole.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "player/state/player_state_base.h"

class GuruGuruPoleParam;
class IGuruGuruPoleAimTarget;
class IKenobashiAimTarget;
class IKenobashiLine;

class GuruGuruPoleState final : public PlayerStateBase {
public:
    enum class State : int { HookShotMove = 0, Rot = 1, WaitLaunch = 2 };

    // Pom's place on a circling pole: x and z on the circle, y on the pole.
    class PolePosition {
    public:
        enum class State : int { Up = 0, Down = 1, UpWait = 2, DownWait = 3, StopYMove = 4 };

        void Start(engine::Vector3 pos, const IGuruGuruPoleAimTarget* pole, const GuruGuruPoleParam* param);
        void Update(float dt);
        // The current height with x and z at angleDeg.
        engine::Vector3 GetPosByAngleDeg(float angleDeg) const;

        engine::Vector3 pos() const { return _curPos; }
        State state() const { return _state; }
        void SetState(State s) { _state = s; }
        float angleDeg() const { return _angleDeg; }
        float timer() const { return _timer; }

    private:
        const IGuruGuruPoleAimTarget* _pole = nullptr;
        const GuruGuruPoleParam* _param = nullptr;
        engine::Vector3 _curPos;
        State _state = State::Up;
        float _angleDeg = 0.0f;
        float _timer = 0.0f;
    };

    explicit GuruGuruPoleState(Player& owner) : PlayerStateBase(owner) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    State state() const { return _state; }
    const PolePosition& polePosition() const { return _polePosition; }

private:
    engine::Ref<IKenobashiLine> _kenobashiLine;
    State _state = State::HookShotMove;
    engine::Vector3 _pos;
    engine::Ref<IKenobashiAimTarget> _target;
    IGuruGuruPoleAimTarget* _guruguruPole = nullptr;
    const GuruGuruPoleParam* _guruguruParam = nullptr;
    PolePosition _polePosition;
};
