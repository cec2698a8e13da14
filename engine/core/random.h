// The shared random generator: PCG32 (XSH-RR), so that a seed gives the same
// sequence on every machine. One stream serves every caller, so the order of
// draws is part of the game's behaviour.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // [a, b); b <= a gives a.
    int Range(int a, int b);
    // [a, b], both ends included.
    float Range(float a, float b);
    // [0, 1], both ends included.
    float value();

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
};

}  // namespace engine
