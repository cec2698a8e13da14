/*
 * Paces a loop by sleeping towards a deadline that moves on one period per call, so small delays
 * do not add up.
 */
#include "engine/sdl/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine::sdl {
namespace {

std::uint64_t Now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

constexpr std::uint64_t kTicksPerSecond = 1000000000;

}  // namespace

FramePacer::FramePacer(int framesPerSecond) { SetRate(framesPerSecond); }

void FramePacer::SetRate(int framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = 60;
    _period = kTicksPerSecond / static_cast<std::uint64_t>(framesPerSecond);
}

void FramePacer::Wait() {
    const std::uint64_t now = Now();
    // At 60 per second, up to about 133 ms of lateness is caught up.
    if (_next == 0 || now > _next + 8 * _period) _next = now;
    _next += _period;
    while (true) {
        const std::uint64_t t = Now();
        if (t >= _next) break;
        const std::uint64_t ms = (_next - t) / 1000000;
        // A sleep can overrun, so the final two milliseconds are polled with zero sleeps.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms > 1 ? ms - 1 : 0));
    }
}

}  // namespace engine::sdl
