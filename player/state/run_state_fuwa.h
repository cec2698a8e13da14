// RunStateFuwa: the Fuwa run. Holding the jump press after a jump makes Pom
// float (lower gravity, a capped rise, a blended run-speed factor) from a short
// distance after the fall began until the form's special-action distance is used
// up or the press is released. At most one float starts between two landings.
// A floating Pom (any Pom with canRideFuwaWindAlways) entering a wind rides its
// route: blended onto the route point, never below the entry height, until the
// route stops or the press ends.
#pragma once

#include "player/player_fuwa_fuwa_param.h"
#include "player/state/run_state_base.h"

class FuwaWindRoute;
class PlayerAbnormalStatus;
class PlayerInput;

class RunStateFuwa final : public RunStateBase {
public:
    enum class State : int { Normal = 0, Normal_Falling = 1, FuwaFuwa = 2, FuwaFuwaWind = 3 };

    // Tracks whether the press that started the current jump is still held.
    class FuwaFuwaInputEvaluator {
    public:
        enum class State : int { None = 0, CntJumpInput = 1 };
        void Update(PlayerActionEvaluator::ActionType type, bool jumpSuccess, const PlayerInput& input,
                    bool receiveAbnormalEffect);
        void Reset() { _state = State::None; }
        bool isCntJumpInput() const { return _state == State::CntJumpInput; }

    private:
        State _state = State::None;
    };

    RunStateFuwa(Player& owner, PlayerActions& actions);

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnLanding(engine::Collider2D* collider) override;

    State state() const { return _state; }
    float spdXScale() const { return _spdXScale; }
    int fuwafuwaStartCount() const { return _fuwafuwaStartCount; }
    FuwaWindRoute* windRoute() const;

private:
    // A value blended over a time with a sine ease, stepped by the state's frame.
    struct Ramp {
        bool active = false;
        bool started = false;
        bool easeIn = true;
        float from = 0.0f;
        float to = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        void Start(float from_, float to_, float duration_, bool easeIn_);
        // The value after dt; ends the ramp at its end.
        float Step(float dt);
    };

    void StartFuwaFuwa();
    void EndFuwaFuwa();
    void StepTweens(float dt);
    void OnDamage();
    void OnEnterFuwaWind(FuwaWindRoute* route);
    void UpdateFuwaWind(float dt);
    void EndFuwaWind();
    // A trace line of the wind ride with Pom's position.
    void TraceWindRide(const char* what) const;

    FuwaFuwaInputEvaluator _fuwaInputEvaluator;
    PlayerFuwaFuwaParam _param;
    Ramp _spdXTweener;
    State _state = State::Normal;
    float _fallStartX = 0.0f;
    float _spdXScale = 1.0f;
    float _fuwaActiveDistX = 0.0f;
    float _fuwaWindElapsedTime = 0.0f;
    float _fuwaWindStartY = 0.0f;
    int _fuwafuwaStartCount = 0;
    engine::Ref<FuwaWindRoute> _windRoute;
    Ramp _staminaAnm;
    engine::rx::Subscription _onDamageDisposer;
    engine::rx::Subscription _onEnterFuwaWindDisposer;
};
