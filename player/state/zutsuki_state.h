// ZutsukiState: the Goumou headbutt, flicked down in the air. Pom hangs still for
// the wind-up time, then the drop animation begins: a rising jump turns into a
// fall, the headbutt becomes the special attack and the drop runs at its own
// speed ratios. Enemies stomped on the way only show the stomp effect; the
// landing bounces Pom and returns to the run. The speed ratios and the attack
// status are restored however the state is left.
#pragma once

#include "engine/rx/subscription.h"
#include "player/player_state_params.h"
#include "player/state/player_state_base.h"

namespace engine {
class Collider2D;
}
class IEnemy;
class IPlayerStateEffects;
class PlayerMove;

class ZutsukiState final : public PlayerStateBase {
public:
    using Param = ZutsukiStateParam;

    // effects may be null.
    explicit ZutsukiState(Player& owner, IPlayerStateEffects* effects = nullptr);
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    void OnLanding(engine::Collider2D* collider);
    void OnStompEnemy(IEnemy* enemy);
    void OnStartDrop();

    float timer() const { return _timer; }
    bool dropping() const { return _dropping; }

private:
    IPlayerStateEffects* _effects;
    engine::rx::Subscription _onLandingDisposer;
    engine::rx::Subscription _onStompEnemyDisposer;
    engine::rx::Subscription _onStartDropDisposer;
    PlayerMove* _playerMove = nullptr;
    Param _param;
    float _timer = 0.0f;
    bool _dropRequested = false;
    bool _dropping = false;
};
