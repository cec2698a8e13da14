// GameStartState: the player's first state in a stage. A form other than Normal
// first plays the change-button sequence; then Pom takes its start pose, and when
// the model's start animation ends the auto-run begins and the player changes to
// its run state.
#pragma once

#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

class PlayerPresentation;

class GameStartState final : public PlayerStateBase {
public:
    GameStartState(Player& owner, const PlayerPresentation& presentation);
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override {}

private:
    void OnCompleteGameStart();

    const PlayerPresentation& _presentation;
    engine::rx::Subscription _onCompleteGameStartDisposer;
    engine::rx::Subscription _onCompleteChangeButton;
    engine::rx::Subscription _onStartChangeButtonAnim;
};
