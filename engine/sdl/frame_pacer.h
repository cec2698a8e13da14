// Paces a window's frames to a target rate with the system's steady clock.
// Only the waiting uses the clock: the simulation keeps its fixed step.
#pragma once

#include <cstdint>

namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);
    void SetRate(int framesPerSecond);
    // Sleeps until the next frame is due; after a long stall it starts afresh
    // instead of rushing to catch up.
    void Wait();

private:
    std::uint64_t _period = 0;  // counter ticks per frame
    std::uint64_t _next = 0;
};

}  // namespace engine::sdl
