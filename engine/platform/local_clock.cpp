/*
 * Adds the local zone's offset to the current UTC time, or returns plain UTC when localtime_r
 * fails.
 */
#include "engine/platform/local_clock.h"

#include <ctime>

namespace engine {

std::int64_t SystemLocalTimeSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return static_cast<std::int64_t>(now);
    return static_cast<std::int64_t>(now) + static_cast<std::int64_t>(local.tm_gmtoff);
}

}  // namespace engine
