// random_touch_script SEED FRAMES [WIDTH HEIGHT]: writes to stdout an input
// script (engine/platform/scripted_input_source.h) of random gestures over
// FRAMES frames of a WIDTHxHEIGHT screen (default 1920x1080): taps, drags,
// two-finger touches, cancelled touches and the back key, with pauses between.
// The same seed always gives the same script.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64: small, and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        // The state only ever advances by this fixed step, wrapping at 64 bits; the mixing below
        // works on the copy z and never feeds back.
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi].
    long Between(long lo, long hi) { return lo + static_cast<long>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t _state;
};

struct Point {
    long x, y;
};

class Writer {
public:
    Writer(long frames, long width, long height) : _frames(frames), _width(width), _height(height) {}
    // The last frame is included: with FRAMES 100, an event on frame 100 still fits.
    bool fits(long frame) const { return frame <= _frames; }
    // On a 1920 wide screen x = -5 becomes 0 and x = 1925 becomes 1919, the last pixel.
    Point Clamp(Point p) const {
        p.x = p.x < 0 ? 0 : (p.x >= _width ? _width - 1 : p.x);
        p.y = p.y < 0 ? 0 : (p.y >= _height ? _height - 1 : p.y);
        return p;
    }
    // Clamps the point but not the frame: callers check the gesture's last frame with fits()
    // before they write its first event.
    void Finger(long frame, int finger, Point p, const char* phase) {
        p = Clamp(p);
        std::printf("%ld %d %ld %ld %s\n", frame, finger, p.x, p.y, phase);
    }
    void Back(long frame) { std::printf("%ld back\n", frame); }

private:
    long _frames, _width, _height;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: random_touch_script SEED FRAMES [WIDTH HEIGHT]\n");
        return 2;
    }
    // Text that isn't a number reads as 0. That is a valid seed, but as FRAMES or a size it is
    // refused below.
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long frames = std::strtol(argv[2], nullptr, 10);
    const long width = argc == 5 ? std::strtol(argv[3], nullptr, 10) : 1920;
    const long height = argc == 5 ? std::strtol(argv[4], nullptr, 10) : 1080;
    if (frames < 1 || width < 16 || height < 16) {
        std::fprintf(stderr, "random_touch_script: FRAMES, WIDTH and HEIGHT must be positive (sizes 16 or more)\n");
        return 2;
    }
    Rng rng(seed);
    Writer out(frames, width, height);
    // The braces matter: they fix the order of the two draws, x before y, where function arguments
    // could be evaluated in either order and change the script between compilers.
    auto anywhere = [&] { return Point{rng.Between(0, width - 1), rng.Between(0, height - 1)}; };
    auto near = [&](Point p, long r) { return Point{p.x + rng.Between(-r, r), p.y + rng.Between(-r, r)}; };

    std::printf("# random touches, seed %llu, %ld frames, %ldx%ld\n", static_cast<unsigned long long>(seed), frames,
                width, height);
    long t = rng.Between(1, 30);
    while (true) {
        // Out of 100: 50 taps, 22 drags, 14 two-finger touches, 6 back keys and 8 rests.
        const long kind = rng.Between(0, 99);
        if (kind < 50) {  // tap
            const Point p = anywhere();
            const long up = t + rng.Between(1, 8);
            // Checked before anything is written, so no finger is left down at the end. The first
            // gesture that doesn't fit ends the script, even if a shorter one would have fitted.
            if (!out.fits(up)) break;
            out.Finger(t, 0, p, "down");
            out.Finger(up, 0, near(p, 6), "up");
            t = up;
        } else if (kind < 72) {  // drag or flick
            Point p = anywhere();
            const long steps = rng.Between(2, 12);
            const long every = rng.Between(1, 4);
            const Point step{rng.Between(-120, 120), rng.Between(-120, 120)};
            // With t = 10, steps = 3 and every = 2, the moves fall on 12, 14 and 16 and the
            // release on 18, which is 10 + 4 * 2.
            if (!out.fits(t + (steps + 1) * every)) break;
            out.Finger(t, 0, p, "down");
            for (long i = 1; i <= steps; ++i) {
                // Clamped here too, so that p itself stays on the screen and the release lands
                // where the last move was written.
                p = out.Clamp({p.x + step.x, p.y + step.y});
                out.Finger(t + i * every, 0, p, "move");
            }
            t += (steps + 1) * every;
            out.Finger(t, 0, p, "up");
        } else if (kind < 86) {  // two fingers, lifted in either order; some cancelled
            Point a = anywhere(), b = anywhere();
            const long second = t + rng.Between(0, 6);
            const long moves = rng.Between(0, 6);
            // At least one frame after the last move: second = 13 and moves = 2 put the moves on
            // 15 and 17 and end between 18 and 23.
            const long end = second + moves * 2 + rng.Between(1, 6);
            // The other finger lifts up to 3 frames after end, so that margin has to fit as well.
            if (!out.fits(end + 3)) break;
            out.Finger(t, 0, a, "down");
            out.Finger(second, 1, b, "down");
            for (long i = 1; i <= moves; ++i) {
                a = out.Clamp(near(a, 40));
                b = out.Clamp(near(b, 40));
                out.Finger(second + i * 2, 0, a, "move");
                out.Finger(second + i * 2, 1, b, "move");
            }
            const bool cancel = rng.Between(0, 9) == 0;
            const bool firstUpFirst = rng.Between(0, 1) == 0;
            out.Finger(end, firstUpFirst ? 0 : 1, firstUpFirst ? a : b, cancel ? "cancel" : "up");
            out.Finger(end + rng.Between(0, 3), firstUpFirst ? 1 : 0, firstUpFirst ? b : a, cancel ? "cancel" : "up");
            // Takes the full margin whatever was drawn, so the next gesture can't start before
            // both fingers are up.
            t = end + 3;
        } else if (kind < 92) {  // the back key
            // Matters on the first pass, where the starting frame, up to 30, may already lie past
            // a small FRAMES.
            if (!out.fits(t)) break;
            out.Back(t);
        } else {  // a longer rest
            t += rng.Between(30, 180);
        }
        // The gap of at least 2 keeps a new touch off the frame of the last release, and makes t
        // grow on each pass, so the loop ends.
        t += rng.Between(2, 40);
        if (!out.fits(t)) break;
    }
    return 0;
}
