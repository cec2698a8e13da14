// Linear RGBA colour in floats (0..1 nominal) and its 8-bit form.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

struct Color32;

// Arithmetic here never clamps, so channels may leave 0..1; the conversion to Color32 brings them
// back into range.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // All zero, so equal to clear() and not to the opaque black().
    constexpr Color() = default;
    // Three arguments give an opaque colour.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The green and blue values are 235/255 and 4/255, so the byte form is 255, 235, 4, 255.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }

    // Alpha takes part as well: two opaque colours add up to alpha 2 and subtract to alpha 0.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; follow with WithAlpha to darken a colour without making it more
    // transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // A zero divisor isn't caught and yields infinities or NaN.
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Exact component-wise comparison.
    constexpr bool operator==(const Color&) const = default;

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    // Alpha is left out of the comparison.
    constexpr float maxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }
    // Same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    // Outside [0, 1] it extrapolates: from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

constexpr Color operator*(float s, Color c) { return c * s; }

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], times 255, rounded half to even.
    explicit Color32(const Color& c);

    constexpr bool operator==(const Color32&) const = default;

    // Each channel divided by 255.
    Color ToColor() const;
    // 0xRRGGBBAA.
    constexpr std::uint32_t ToRGBA() const {
        // Each byte is widened to unsigned before the shift; a plain byte would be promoted to
        // int, where 255 << 24 doesn't fit. For example 255, 128, 0, 64 becomes 0xFF800040.
        return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) |
               std::uint32_t{a};
    }
    // Inverse of ToRGBA: the shift drops the channels below and the cast to a byte drops those
    // above.
    static constexpr Color32 FromRGBA(std::uint32_t rgba) {
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    }

    // Channels interpolated in floats, t clamped, truncated to bytes.
    static Color32 Lerp(Color32 a, Color32 b, float t);
};

}  // namespace engine
