// What the looping field and the endless run read and call of the player.
#pragma once

#include "engine/math/vector.h"
#include "common/player_type.h"

class IFieldLoopPlayer {
public:
    virtual ~IFieldLoopPlayer() = default;
    virtual engine::Vector3 position() const = 0;
    // In its Normal state, on the ground and running no special attack.
    virtual bool warpAvailable() const = 0;
    // Sets the world x (y and z kept) and raises the follow target's onWarp with
    // posX minus the old x.
    virtual void Warp(float posX) = 0;
    virtual PlayerType pomType() const = 0;
};
