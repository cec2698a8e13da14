// RunStateGomo: the Goumou run. A downward flick in the air starts the headbutt.
#pragma once

#include "player/state/run_state_base.h"

class RunStateGomo final : public RunStateBase {
public:
    RunStateGomo(Player& owner, PlayerActions& actions) : RunStateBase(owner, actions) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override { DoBasicAction(); }

private:
    void StartZutsuki();

    engine::rx::Subscription _onDownFlick;
};
