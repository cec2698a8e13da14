// StoreClock: the time the game data stamps records with.
#pragma once

#include <cstdint>

class StoreClock {
public:
    // The installed platform's local clock: whole seconds since 1970-01-01
    // 00:00 local time. 0 while no platform is installed.
    static std::int64_t LocalNowSeconds();
};
