// GoalFitHitFailureState: Pom ran into the goal figure without fitting. It bounces
// off, plays its crash animation where it lands, runs on to the failure's jump
// point and jumps onto the figure from the left: an off-centre (ZureLeft) fit.
#pragma once

#include "engine/rx/subscription.h"
#include "engine/tween/tween.h"
#include "player/jump_move.h"
#include "player/state/player_state_base.h"

class IFitStatePlayer;
class PlayerPresentation;

class GoalFitHitFailureState final : public PlayerStateBase {
public:
    enum class State : int { Jump = 0, Landing = 1, AutoMove = 2, AutoJump = 3 };

    GoalFitHitFailureState(Player& owner, IFitStatePlayer& fitPlayer, const PlayerPresentation& presentation);
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    State state() const { return _state; }
    void OnCompleteFitCrash();
    void OnCompleteAutoJump();

private:
    void UpdateJump(float dt);

    IFitStatePlayer& _fitPlayer;
    const PlayerPresentation& _presentation;
    JumpMove _jumpMove;
    State _state = State::Jump;
    engine::TweenHandle _jumpTween;
    engine::rx::Subscription _onCompleteFitCrashDisposer;
};
