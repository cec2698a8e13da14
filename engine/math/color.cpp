/*
 * Converts colours between floats and bytes and blends them with a clamped factor.
 */
#include "engine/math/color.h"

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Clamping comes first because converting an out-of-range float to a byte is undefined; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    t = Mathf::Clamp01(t);
    // Truncates, unlike ToByte: halfway from 0 to 255 gives 127.
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace engine
