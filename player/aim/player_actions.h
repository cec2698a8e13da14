// PlayerActions: the three operations that start an action once the current
// state has chosen it: a jump (with its model animation), a kedama shot toward
// the cursor and the hair line at the first target in reach.
#pragma once

#include "player/aim/player_aim_sources.h"

class IKenobashiAimTarget;

class PlayerActions {
public:
    explicit PlayerActions(Player& player) : _player(player) {}
    virtual ~PlayerActions() = default;

    void SetSources(const PlayerAimSources& sources) { _overrides = sources; }

    // The jump the jump rules allow now; false (nothing starts) when they refuse.
    virtual bool TryJump();
    // Fires one kedama from the shot position to the cursor; false when there is
    // no cursor or bullet manager, or no free bullet.
    virtual bool KedamaShot();
    // Starts the line at the first hair-line target in reach and enters the
    // dash-gate or hair-line state; false without a target in reach.
    virtual bool Kenobashi();
    // The first hair-line target in reach, or null.
    IKenobashiAimTarget* firstLineTarget() const;

private:
    Player& _player;
    PlayerAimSources _overrides;
};
