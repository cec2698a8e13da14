// StumbleState: Pom stepped on a banana. The run is held while the crash
// animation plays (the one of a failed goal fit); when it ends the run goes on.
#pragma once

#include "player/state/hold_run_animation_state.h"

class StumbleState final : public HoldRunAnimationState {
public:
    explicit StumbleState(Player& owner) : HoldRunAnimationState(owner) {}

    void OnCompleteFitCrash();

protected:
    engine::rx::Observable<engine::rx::Unit> PlayAnimation(PomController& pc) override;
    void OnAnimationEnd() override { OnCompleteFitCrash(); }
};
