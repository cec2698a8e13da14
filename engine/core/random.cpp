/*
 * Steps a 64-bit linear congruential state and scrambles its old value into each 32-bit draw; both
 * ranges build on these draws, and an empty integer range takes none.
 */
#include "engine/core/random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    _state = 0;
    _inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns the left shift of 32 that rot 0 would give, undefined in C++, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection sampling keeps the draw unbiased; deterministic for a given seed.
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    // With span 3, limit is 2^32 - 1, so only the topmost draw is repeated.
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 bits over [0, 2^24 - 1] / (2^24 - 1): both 0 and 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    float t = value();
    return a + (b - a) * t;
}

}  // namespace engine
