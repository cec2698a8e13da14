// PlayerAim: the player's late per-frame step that picks what a shot or a line
// would hit and sets the cursor: the first hair-line target in reach, else the
// depth of the nearest shot target (measured in x and y) or of a kedama obstacle
// in the line of fire. The player owns one and calls LateStep after all objects
// have moved.
#pragma once

#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"
#include "player/aim/player_aim_sources.h"

class PlayerAim {
public:
    explicit PlayerAim(Player& player) : _player(player) {}

    // Stand-ins for the stage's services; unset entries come from the stage.
    void SetSources(const PlayerAimSources& sources) { _overrides = sources; }
    void LateStep();

    // The player's position + the tuning's shot offset.
    static engine::Vector3 KedamaShotPos(const Player& player);

private:
    // The world box of the obstacle in the line of fire; null when none blocks it.
    const Nu::Math::AABB* ObstacleInLineOfFire(const PlayerAimSources& src, engine::Vector3 from,
                                                    engine::Vector3 target) const;

    Player& _player;
    PlayerAimSources _overrides;
};
