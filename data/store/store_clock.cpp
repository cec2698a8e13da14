/*
 * Reads local time through the installed platform, falling back to 0.
 */
#include "data/store/store_clock.h"

#include "engine/platform/platform.h"

std::int64_t StoreClock::LocalNowSeconds() {
    const engine::IPlatform* platform = engine::Platform::Current();
    return platform ? platform->localTimeSeconds() : 0;
}
