// DownNarakuState: Pom fell below the stage. The hit flash shows at the bottom
// edge of the view under Pom, the cry plays, and after the abyss down time the
// stage's game over is raised once. The state never leaves by itself.
#pragma once

#include "player/state/player_state_base.h"

class IPlayerStateEffects;

class DownNarakuState final : public PlayerStateBase {
public:
    // effects may be null.
    explicit DownNarakuState(Player& owner, IPlayerStateEffects* effects = nullptr);
    void OnEntry() override;
    void OnExit() override {}
    void OnUpdate() override;

    float timer() const { return _timer; }

private:
    IPlayerStateEffects* _effects;
    float _timer = 0.0f;
    bool _gameOverRaised = false;
};
