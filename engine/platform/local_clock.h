// The system's local wall clock, for platforms that show real dates.
#pragma once

#include <cstdint>

namespace engine {

// Whole seconds since 1970 in the local time zone (UTC shifted by the zone's
// current offset).
std::int64_t SystemLocalTimeSeconds();

}  // namespace engine
