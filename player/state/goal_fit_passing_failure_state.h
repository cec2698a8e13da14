// GoalFitPassingFailureState: Pom passed over the goal figure. It lands, runs on
// to its turn point, turns with a jump, walks back to the failure's jump point
// and jumps onto the figure from the right: an off-centre (ZureRight) fit.
#pragma once

#include "engine/tween/tween.h"
#include "player/player_state_params.h"
#include "player/state/player_state_base.h"

class IFitStatePlayer;
class PlayerPresentation;

class GoalFitPassingFailureState final : public PlayerStateBase {
public:
    enum class State : int { WaitLanding = 0, TurnWait = 1, TurnJump = 2, AutoMove = 3, AutoJump = 4 };

    GoalFitPassingFailureState(Player& owner, IFitStatePlayer& fitPlayer, const PlayerPresentation& presentation);
    void OnEntry() override;
    void OnExit() override { SafeKillTween(); }
    void OnUpdate() override;

    State state() const { return _state; }
    float turnStartPosX() const { return _turnStartPosX; }
    void OnCompleteTurnJump();
    void OnCompleteAutoJump();
    void SafeKillTween();

private:
    const PlayerFitFailureParam& failureParam() const;

    IFitStatePlayer& _fitPlayer;
    const PlayerPresentation& _presentation;
    State _state = State::WaitLanding;
    engine::TweenHandle _tween;
    bool _checkWallDown = false;
    float _turnStartPosX = 0.0f;
};
