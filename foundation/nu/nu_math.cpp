/*
 * Small geometry, number and bit helpers that keep no state of their own. Results go back through
 * reference parameters or return values, and the overloads on box types forward to, or repeat, the
 * corner-based tests. The matrix solver with nested vectors flattens its rows and hands them to
 * the pointer version. Box overlap tests use strict comparisons, while the sphere test also
 * accepts contact.
 */
#include "foundation/nu/nu_math.h"

#include <cmath>

namespace Nu {

// ---- Capsule2D ----

void Math::Capsule2D::GetContainingAABB(AABB2D& aabb) const {
    // Expects st to be the lower end and ed the upper one, as SetLocalCapsuleUnScaled sets them.
    aabb.min = {st.x - radius, st.y - radius};
    aabb.max = {ed.x + radius, ed.y + radius};
}

void Math::Capsule2D::GetBodyAABB(AABB2D& aabb) const {
    // Covers just the rectangle between the two circle centres, without the round caps. Its height
    // is 0 when both centres coincide.
    aabb.min = {st.x - radius, st.y};
    aabb.max = {ed.x + radius, ed.y};
}

void Math::Capsule2D::GetLowerCircle(Circle& circle) const { circle = Circle(st, radius); }

void Math::Capsule2D::GetUpperCircle(Circle& circle) const { circle = Circle(ed, radius); }

void Math::Capsule2D::SetLocalCapsuleUnScaled(const CapsuleCollider2DShape& capsule) {
    // Distance from the middle to each circle centre, measured along y. A size of 2 by 6 gives
    // half 2 and radius 1, so the total height is 2 * (2 + 1) = 6. If the width reaches the
    // height, both ends meet at the offset and the shape is a circle.
    float half = (capsule.size.y - capsule.size.x) * 0.5f;
    if (half <= 0.0f) {
        st = capsule.offset;
        ed = capsule.offset;
    } else {
        st = capsule.offset - Vector2{0.0f, half};
        ed = capsule.offset + Vector2{0.0f, half};
    }
    radius = capsule.size.x * 0.5f;
}

// ---- numbers and bits ----

int Math::RoundToInt(float value) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The rounded value must fit an int.
    return static_cast<int>(std::round(static_cast<double>(value)));
}

// t is not clamped, so values outside 0 to 1 extrapolate.
float Math::Lerp(float from, float to, float t) { return (to - from) * t + from; }

float Math::NormalizeTimeFPS60(float time) {
    // Cuts the time down to a whole number of frames. floor goes downwards for negative times too,
    // so a time just below 0 lands on frame -1.
    int frames = static_cast<int>(std::floor(time * _INV_TIME_PRE_FRAME_FPS60));
    return static_cast<float>(frames) * _TIME_PRE_FRAME_FPS60;
}

// Positive when b lies counterclockwise from a, with y up: (1, 0) and (0, 1) give 1.
float Math::Cross2D(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

std::uint32_t Math::CountBit1(std::uint32_t bits) {
    // Each step adds neighbouring fields and doubles their width, from single bits up to 16-bit
    // halves. Binary 1011 becomes the pair counts 01 and 10, which then add up to 3.
    bits = (bits & 0x55555555u) + ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits & 0x0f0f0f0fu) + ((bits >> 4) & 0x0f0f0f0fu);
    bits = (bits & 0x00ff00ffu) + ((bits >> 8) & 0x00ff00ffu);
    return (bits & 0x0000ffffu) + ((bits >> 16) & 0x0000ffffu);
}

std::uint32_t Math::CountBit0(std::uint32_t bits) { return 32u - CountBit1(bits); }

int Math::CountLeadingZero(std::uint32_t bits) {
    int n = 0;
    // For 0 the loop runs through all 32 bits and the result is 32.
    for (int i = 31; i >= 0 && ((bits >> i) & 1u) == 0; --i) ++n;
    return n;
}

int Math::CountTrailingZero(std::uint32_t bits) {
    int n = 0;
    // The bound on i is tested first, so 0 gives 32 and the shift never reaches the undefined
    // width of 32.
    for (int i = 0; i < 32 && ((bits >> i) & 1u) == 0; ++i) ++n;
    return n;
}

// Rounds down: 10 has 28 leading zeros and gives 3. A value of 0 gives -1.
int Math::ILog2(std::uint32_t value) { return 31 - CountLeadingZero(value); }

int Math::Gcd(int a, int b) {
    if (a < b) {
        int t = a;
        a = b;
        b = t;
    }
    // Gcd(12, 18) is swapped to 18, 12, then goes through 12, 6 to 6, 0 and returns 6. If b is
    // already 0, a is returned as it is.
    while (b != 0) {
        int r = (b == -1) ? 0 : a % b;  // INT_MIN % -1 would overflow
        a = b;
        b = r;
    }
    return a;
}

bool Math::GaussJordan(std::vector<float>& solutions, const float* equations, int rows,
                       int cols) {
    const int n = rows > 0 ? rows : 0;
    // Zeroed before any check, so a failed call leaves n zeros instead of old values.
    solutions.assign(static_cast<std::size_t>(n), 0.0f);
    if (n == 0 || equations == nullptr || cols != n + 1) return false;

    // Works on a copy, so the caller's equations stay unchanged. Each row holds n coefficients
    // followed by the right-hand side.
    std::vector<float> m(equations, equations + static_cast<std::size_t>(n) * cols);
    auto at = [&](int r, int c) -> float& { return m[static_cast<std::size_t>(r) * cols + c]; };
    for (int i = 0; i < n; ++i) {
        float p = at(i, i);
        // Rows are not exchanged, so each pivot must be usable at its place on the diagonal when
        // its turn comes; otherwise the call fails.
        if (std::fabs(p) < 1e-5f) return false;
        // p is a copy because the first division overwrites the pivot. Columns left of i are
        // already 0 and can be skipped.
        for (int j = i; j <= n; ++j) at(i, j) /= p;
        // Clears the column above and below the pivot, so no back substitution is needed. For 2x +
        // y = 5 and x + 3y = 10, the first row becomes 1, 0.5, 2.5 and the second 0, 2.5, 7.5; the
        // next pass gives y = 3 and x = 1.
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            float f = at(j, i);
            for (int k = i; k <= n; ++k) at(j, k) -= f * at(i, k);
        }
    }
    for (int i = 0; i < n; ++i) solutions[static_cast<std::size_t>(i)] = at(i, n);
    return true;
}

bool Math::GaussJordan(std::vector<float>& solutions,
                       const std::vector<std::vector<float>>& equations) {
    const std::size_t n = equations.size();
    solutions.assign(n, 0.0f);
    if (n == 0) return false;
    std::vector<float> flat;
    flat.reserve(n * (n + 1));
    for (const auto& row : equations) {
        // A row of the wrong length ends the call with the zeros assigned above.
        if (row.size() != n + 1) return false;
        flat.insert(flat.end(), row.begin(), row.end());
    }
    return GaussJordan(solutions, flat.data(), static_cast<int>(n), static_cast<int>(n + 1));
}

// ---- rotations ----

void Math::RotYRad(Vector3& v, float angleRad) {
    float s = std::sin(angleRad), c = std::cos(angleRad);
    // Both results are computed before either is stored, since each needs the old x and z. A
    // positive angle turns +z towards +x.
    float x = v.z * s + v.x * c;
    float z = v.z * c - v.x * s;
    v.x = x;
    v.z = z;
}

void Math::RotZRad(Vector3& v, float angleRad) {
    float s = std::sin(angleRad), c = std::cos(angleRad);
    // A positive angle turns +x towards +y; z is left alone.
    float x = v.x * c - v.y * s;
    float y = v.x * s + v.y * c;
    v.x = x;
    v.y = y;
}

void Math::RotZRad2D(Vector2& v, float angleRad) {
    float s = std::sin(angleRad), c = std::cos(angleRad);
    float x = v.x * c - v.y * s;
    float y = v.x * s + v.y * c;
    v.x = x;
    v.y = y;
}

// ---- tests ----

bool Math::ApproximatelyEqual(const Vector2& a, const Vector2& b, float threshold) {
    // Compares each axis separately and strictly, so a threshold of 0 rejects even equal points.
    return std::fabs(a.x - b.x) < threshold && std::fabs(a.y - b.y) < threshold;
}

bool Math::IntersectAABB(const Vector3& aabb1_min, const Vector3& aabb1_max,
                         const Vector3& aabb2_min, const Vector3& aabb2_max) {
    // Boxes that merely touch do not intersect: the ranges 0 to 1 and 1 to 2 give false.
    return aabb1_min.x < aabb2_max.x && aabb1_max.x > aabb2_min.x &&
           aabb1_min.y < aabb2_max.y && aabb1_max.y > aabb2_min.y &&
           aabb1_min.z < aabb2_max.z && aabb1_max.z > aabb2_min.z;
}

bool Math::IntersectAABB(const AABB& aabb1, const AABB& aabb2) {
    return IntersectAABB(aabb1.min, aabb1.max, aabb2.min, aabb2.max);
}

bool Math::IntersectAABB(const AABB2D& aabb1, const AABB2D& aabb2) {
    return aabb1.min.x < aabb2.max.x && aabb1.max.x > aabb2.min.x &&
           aabb1.min.y < aabb2.max.y && aabb1.max.y > aabb2.min.y;
}

bool Math::IntersectAABBXY(const Vector3& aabb1_min, const Vector3& aabb1_max,
                           const Vector3& aabb2_min, const Vector3& aabb2_max) {
    // Depth is ignored, so boxes far apart in z still count as overlapping.
    return aabb1_min.x < aabb2_max.x && aabb1_max.x > aabb2_min.x &&
           aabb1_min.y < aabb2_max.y && aabb1_max.y > aabb2_min.y;
}

bool Math::IntersectAABBXY(const AABB& aabb1, const AABB& aabb2) {
    return IntersectAABBXY(aabb1.min, aabb1.max, aabb2.min, aabb2.max);
}

bool Math::Intersect3DAABBCircle(const AABB& aabb, const Vector3& center, float radius) {
    Vector3 closest;
    ClosestPt3DAABBToPoint(closest, center, aabb);
    // Comparing squares avoids a root. A centre inside the box is its own closest point, so the
    // distance is 0 and the test passes.
    return (closest - center).sqrMagnitude() <= radius * radius;
}

// ---- other geometry ----

void Math::ClosestPt3DAABBToPoint(Vector3& closestPt, const Vector3& pt, const AABB& aabb) {
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    closestPt = {clamp(pt.x, aabb.min.x, aabb.max.x), clamp(pt.y, aabb.min.y, aabb.max.y),
                 clamp(pt.z, aabb.min.z, aabb.max.z)};
}

int Math::Intersect3DRaySphere(float& rayT, const Vector3& rayP0, const Vector3& rayDir,
                               const Vector3& sphereCenter, float sphereRadius) {
    Vector3 m = rayP0 - sphereCenter;
    // rayDir must have length 1, because the quadratic t * t + 2 * b * t + c = 0 solved here
    // leaves out its squared length.
    float b = Vector3::Dot(m, rayDir);
    float c = Vector3::Dot(m, m) - sphereRadius * sphereRadius;
    // The ray starts outside the sphere and points away from it, so it cannot hit.
    if (c > 0.0f && b > 0.0f) {
        rayT = 0.0f;
        return 0;
    }
    float d = b * b - c;
    if (d < 0.0f) {
        rayT = 0.0f;
        return 0;
    }
    // The nearer of the two crossings. From (0, 0, -5) along +z to a unit sphere at the origin, b
    // = -5, c = 24 and d = 1, so t = 4 and the result is 2.
    float t = -b - std::sqrt(d);
    rayT = t;
    // The nearer crossing lies behind the start, so the ray begins inside the sphere or leaves
    // from its surface. It counts as one hit at distance 0.
    if (t < 0.0f) {
        rayT = 0.0f;
        return 1;
    }
    return d == 0.0f ? 1 : 2;
}

void Math::GetLocalAABB(Bounds& bounds, const CapsuleCollider2DShape& capsule) {
    const bool horizontal = capsule.direction == CapsuleDirection2D::Horizontal;
    const float length = horizontal ? capsule.size.x : capsule.size.y;
    const float thickness = horizontal ? capsule.size.y : capsule.size.x;
    const Vector3 axis = horizontal ? Vector3::right() : Vector3::up();
    const Quaternion& r = capsule.worldRotation;

    // The offset turns with the rotation, but no world position is added, so the box stays
    // relative to the collider's origin.
    Vector3 center = r * Vector3{capsule.offset.x, capsule.offset.y, 0.0f};
    float half = (length - thickness) * 0.5f;
    float radius = thickness * 0.5f;
    // Enough for a plain circle, which is what remains when length does not exceed thickness.
    Vector3 extents{radius, radius, radius};
    if (half > 0.0f) {
        // The rotated half axis may point any way; its size is what widens the box.
        Vector3 d = (r * axis) * half;
        // An unrotated upright capsule of 2 by 6 has radius 1 and d = (0, 2, 0), giving extents
        // (1, 3, 1). The z extent stays at the radius for any rotation.
        extents = {radius + std::fabs(d.x), radius + std::fabs(d.y), radius};
    }
    bounds = Bounds::FromCenterExtents(center, extents);
}

void Math::GetLocalAABB(AABB& aabb, const CapsuleCollider2DShape& capsule) {
    Bounds b;
    GetLocalAABB(b, capsule);
    aabb = AABB(b.min(), b.max());
}

}  // namespace Nu
