// The player's world box as the configurable shot targets test it against their
// chain boxes, for a player object that is not the Player component itself.
#pragma once

#include "foundation/nu/nu_math.h"

class IPlayerWorldBox {
public:
    virtual ~IPlayerWorldBox() = default;
    virtual const Nu::Math::AABB& worldAABB() const = 0;
};
