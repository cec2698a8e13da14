// RunStateBase: the player's running state (Normal). Each frame it turns the
// touch input into at most one action (jump, hair line, dash gate or kedama
// shot), watches for Pom stepping off a ledge, and reacts to landing, to running
// into a wall and to stomping an enemy. The form run states derive from it.
#pragma once

#include "engine/rx/subscription.h"
#include "player/input/player_action_evaluator.h"
#include "player/state/player_state_base.h"

namespace engine {
class Collider2D;
}

class IEnemy;
class PlayerActions;

class RunStateBase : public PlayerStateBase {
public:
    struct BasicActionResult {
        PlayerActionEvaluator::ActionType actionType = PlayerActionEvaluator::ActionType::None;
        bool jumpSuccess = false;
    };

    // `actions` starts the chosen action; it must outlive the state.
    RunStateBase(Player& owner, PlayerActions& actions);

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    virtual void OnLanding(engine::Collider2D* collider);

    bool checkWallDown() const { return _checkWallDown; }

protected:
    // This frame's action through the evaluator, then the step-off check.
    BasicActionResult DoBasicAction();
    // Dispatches an evaluated action; true when a jump really started.
    bool DispatchAction(PlayerActionEvaluator::ActionType type, bool allowJump);
    void OnHitWall(engine::Collider2D* collider);
    void OnStompEnemy(IEnemy* enemy);
    float deltaTime() const;

    PlayerActions& _actions;
    bool _checkWallDown = false;
    engine::rx::Subscription _onLanding;
    engine::rx::Subscription _onHitWall;
    engine::rx::Subscription _onStompEnemyDisposer;
};
