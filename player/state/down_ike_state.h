// DownIkeState: Pom fell into a pond. The sinking animation plays while the run,
// not paused, slows from its entry ratios to the minimum over the stop time;
// after the abyss down time the stage's game over is raised once. The state
// never leaves by itself.
#pragma once

#include "player/state/player_state_base.h"

class DownIkeState final : public PlayerStateBase {
public:
    explicit DownIkeState(Player& owner);
    void OnEntry() override;
    void OnExit() override {}
    void OnUpdate() override;

private:
    float _timer = 0.0f;
    float _onEntrySpdRatioX = 1.0f;
    float _onEntrySpdRatioY = 1.0f;
    float _elapsedTime = 0.0f;
    bool _gameOverRaised = false;
};
