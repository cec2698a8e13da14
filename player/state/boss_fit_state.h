// BossFitState: the finishing fit on the beaten boss. Pom waits until the boss is
// ready (plus the tuning's delay), runs to the boss's jump-off x, then arcs at z 0
// over the boss's top marker onto its fit point, hides and raises the goal fit.
#pragma once

#include "engine/math/vector.h"
#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

class BossFitState final : public PlayerStateBase {
public:
    enum class State : int { WaitStart = 0, MoveToAutoJump = 1, AutoJump = 2, Fit = 3 };

    explicit BossFitState(Player& owner) : PlayerStateBase(owner) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    State state() const { return _state; }
    void StartBossFit();
    // The arc's height over the start at t (0..1) with the end and top heights
    // relative to the start; the top is kept at or above max(0, end).
    static float ArcHeight(float t, float endY, float topY);
    // The arc's progress after `time` seconds of a jump lasting `duration`; a
    // duration of 0 or less is over at once (1).
    static float ArcT(float time, float duration);

private:
    State _state = State::WaitStart;
    float _time = 0.0f;
    float _endY = 0.0f;
    float _topY = 0.0f;
    engine::Vector2 _autoJumpStartPos;
    engine::rx::Subscription _onReadyBossFitDisposer;
};
