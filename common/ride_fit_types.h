// The two enumerations of the ride-fit contract.
#pragma once

#include <cstdint>

// What the player does after a ride step.
enum class RideFitNextState : std::int32_t {
    RideFit = 0,    // stay on the ride
    Normal = 1,     // leave to the run state
    Kenobashi = 2,  // leave to the hair-line state
};

// Why a ride is cancelled.
enum class RideFitCancelType : std::int32_t { Release = 0 };
