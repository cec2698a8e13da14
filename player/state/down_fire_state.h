// DownFireState: life used up by fire. Landed, the fire down animation starts at
// once and the run stops; in the air Pom panics and falls straight down, and the
// animation starts on landing. When the animation completes the fire on Pom is
// hidden and, after the fire down time, the stage's game over is raised once.
// The state never leaves by itself.
#pragma once

#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

class IPlayerStateEffects;

class DownFireState final : public PlayerStateBase {
public:
    enum class State : int { WaitLanding = 0, Down = 1, FadeOutWait = 2, None = 3 };

    // effects may be null.
    explicit DownFireState(Player& owner, IPlayerStateEffects* effects = nullptr);
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    State state() const { return _state; }

private:
    void BeginDown();
    void OnCompleteDown();

    IPlayerStateEffects* _effects;
    State _state = State::None;
    float _timer = 0.0f;
    engine::rx::Subscription _downEventDisposer;
};
