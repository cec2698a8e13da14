// DownEnemyAttackState: life used up by a hit. The auto-run stops and Pom is
// knocked up and back (the player's current knock-back parameters), swept through
// the field by its own jump until it lands; then it lies down. The stage's game
// over comes the enemy down time after the model's down animation completes; its
// second phase starts the button model's dead animation. The state never leaves
// by itself.
#pragma once

#include "engine/rx/subscription.h"
#include "player/jump_move.h"
#include "player/player_state_params.h"
#include "player/state/player_state_base.h"

class DownEnemyAttackState final : public PlayerStateBase {
public:
    using Param = DownEnemyAttackStateParam;
    enum class State : int { Jump = 0, Down = 1, None = 2 };

    explicit DownEnemyAttackState(Player& owner);
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    State state() const { return _state; }
    const JumpMove& jumpMove() const { return _jumpMove; }

private:
    void RaiseGameOver();

    JumpMove _jumpMove;
    State _state = State::Jump;
    engine::rx::Subscription _downEventDisposer;
    engine::rx::Subscription _onStartDead2Disposer;
};
