// A factor on the player's default horizontal speed; the player holds one for
// running and one for jumping.
#pragma once

class IPlayerMoveSpdRatio {
public:
    virtual ~IPlayerMoveSpdRatio() = default;
    virtual float spdRatio() const = 0;
};
