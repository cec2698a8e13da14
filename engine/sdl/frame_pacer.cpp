#include "engine/sdl/frame_pacer.h"

#include <SDL.h>

namespace engine::sdl {

FramePacer::FramePacer(int framesPerSecond) { SetRate(framesPerSecond); }

void FramePacer::SetRate(int framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = 60;
    _period = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(framesPerSecond);
}

void FramePacer::Wait() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (_next == 0 || now > _next + 8 * _period) _next = now;
    _next += _period;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    while (true) {
        const std::uint64_t t = SDL_GetPerformanceCounter();
        if (t >= _next) break;
        const std::uint64_t ms = (_next - t) * 1000 / freq;
        SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
    }
}

}  // namespace engine::sdl
