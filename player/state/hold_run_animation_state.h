// A state that holds the run while one model animation plays and goes on when
// it ends (the stumble, the wall climb). Without a model it ends on the first
// frame.
#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "player/state/player_state_base.h"

class PomController;

class HoldRunAnimationState : public PlayerStateBase {
public:
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

protected:
    explicit HoldRunAnimationState(Player& owner) : PlayerStateBase(owner) {}
    // Starts the animation; the stream reports its end.
    virtual engine::rx::Observable<engine::rx::Unit> PlayAnimation(PomController& pc) = 0;
    // The animation has ended.
    virtual void OnAnimationEnd() = 0;

private:
    engine::rx::Subscription _onAnimationEnd;
    bool _endPending = false;
};
