// The two enumerations of the goal fit.
#pragma once

#include <cstdint>

// How Pom ended on the goal figure: centred from above, or off-centre after a
// passing (right) or a hit (left) failure.
enum class GoalFITResult : std::int32_t {
    Just = 0,
    ZureRight = 1,
    ZureLeft = 2,
};

// The goal figure's kind; it chooses the wig and the fit effect.
enum class GoalFTType : std::int32_t {
    Yoichi = 0,
    Seiya = 1,
    Takoyaki = 2,
    Musha = 3,
    Sakura = 4,
    Seiya02 = 5,
};
