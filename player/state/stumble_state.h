// StumbleState: Pom stepped on a banana. The run is held while the crash
// animation plays (the one of a failed goal fit); when it ends the run goes on.
#pragma once

#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

class StumbleState final : public PlayerStateBase {
public:
    explicit StumbleState(Player& owner);
    void OnEntry() override;
    void OnExit() override;
    // Without a model the crash ends on the first frame.
    void OnUpdate() override;

    void OnCompleteFitCrash();

private:
    engine::rx::Subscription _onCompleteFitCrashDisposer;
    bool _completePending = false;
};
