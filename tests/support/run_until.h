// Ticks a world until a condition holds, for tests that drive a world by hand.
#pragma once

#include "engine/core/world.h"

namespace test_support {

// Ticks until `pred` holds; false after `maxFrames` frames.
template <class P>
bool RunUntil(engine::World& world, P pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        world.Tick();
    }
    return pred();
}

}  // namespace test_support
