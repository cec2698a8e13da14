// PlayerStateBase: a state of the player that keeps its owner. The physics step
// does nothing unless a state needs it.
#pragma once

#include "foundation/state_machine.h"

class Player;

class PlayerStateBase : public IState {
public:
    void OnFixedUpdate() override {}

protected:
    explicit PlayerStateBase(Player& owner) : _owner(owner) {}
    Player& _owner;
};
