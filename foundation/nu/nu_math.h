// Small numeric, bit-counting and 2D/3D geometry routines of the game's helper
// library, with the hit-volume value types the game objects exchange.
// Every box overlap test here is strict: boxes that only touch do not overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace Nu {

using engine::Bounds;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Orientation of a 2D capsule collider (values as stored in scene data).
enum class CapsuleDirection2D : int { Vertical = 0, Horizontal = 1 };

// What the geometry helpers read from a 2D capsule collider: its local
// offset and size, its direction, and the world rotation of its object.
struct CapsuleCollider2DShape {
    Vector2 offset;
    Vector2 size{1.0f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    Quaternion worldRotation;
};

struct Math {
    // Seconds per frame at 60 fps (the float nearest 1/60).
    static constexpr float _TIME_PRE_FRAME_FPS60 = 0.016666668f;
    // Float reciprocal of the above: just below 60, used as frames per second.
    static constexpr float _INV_TIME_PRE_FRAME_FPS60 = 59.999996f;

    struct AABB {
        Vector3 min;
        Vector3 max;
        AABB() = default;
        AABB(const Vector3& min_, const Vector3& max_) : min(min_), max(max_) {}
    };

    struct AABB2D {
        Vector2 min;
        Vector2 max;
        AABB2D() = default;
        AABB2D(Vector2 min_, Vector2 max_) : min(min_), max(max_) {}
        AABB2D(float minX, float minY, float maxX, float maxY) : min(minX, minY), max(maxX, maxY) {}
    };

    struct Circle {
        Vector2 center;
        float radius = 0.0f;
        Circle() = default;
        Circle(const Vector2& center_, float radius_) : center(center_), radius(radius_) {}
    };

    // Upright 2D capsule: st is the centre of the lower end circle, ed of the upper.
    struct Capsule2D {
        Vector2 st;
        Vector2 ed;
        float radius = 0.0f;

        // Whole capsule: (st - radius) .. (ed + radius).
        void GetContainingAABB(AABB2D& aabb) const;
        // Straight part only, without the end caps.
        void GetBodyAABB(AABB2D& aabb) const;
        void GetLowerCircle(Circle& circle) const;
        void GetUpperCircle(Circle& circle) const;
        // Reads the collider as an upright capsule in its object's local frame,
        // ignoring its direction, the object's rotation and scale.
        void SetLocalCapsuleUnScaled(const CapsuleCollider2DShape& capsule);
    };

    // ---- numbers and bits ----

    // Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
    static int RoundToInt(float value);
    // Unclamped.
    static float Lerp(float from, float to, float t);
    // Snaps a time down to whole 60 fps frames (1.0 gives 59 frames: the factor is 59.999996).
    static float NormalizeTimeFPS60(float time);
    static float Cross2D(const Vector2& a, const Vector2& b);
    static std::uint32_t CountBit1(std::uint32_t bits);
    static std::uint32_t CountBit0(std::uint32_t bits);
    // 32 for 0.
    static int CountLeadingZero(std::uint32_t bits);
    static int CountTrailingZero(std::uint32_t bits);
    // Index of the highest set bit; -1 for 0.
    static int ILog2(std::uint32_t value);
    // Euclid on the pair ordered larger first; Gcd(0, 0) = 0, Gcd(x, 0) = x.
    static int Gcd(int a, int b);

    // Solves an N x (N + 1) augmented system (last column the right-hand side)
    // without row exchanges. solutions is always resized to N zeros first; false
    // (zeros kept) when the shape is wrong, N is 0 or a pivot is below 1e-5.
    static bool GaussJordan(std::vector<float>& solutions,
                            const std::vector<std::vector<float>>& equations);
    // Same on a row-major rows x cols array.
    static bool GaussJordan(std::vector<float>& solutions, const float* equations, int rows,
                            int cols);
    template <std::size_t N, std::size_t M>
    static bool GaussJordan(std::vector<float>& solutions, const float (&equations)[N][M]) {
        return GaussJordan(solutions, &equations[0][0], static_cast<int>(N), static_cast<int>(M));
    }

    // ---- rotations in place (radians, counter-clockwise seen from the positive axis) ----

    static void RotYRad(Vector3& v, float angleRad);
    static void RotZRad(Vector3& v, float angleRad);
    static void RotZRad2D(Vector2& v, float angleRad);

    // ---- tests ----

    static bool ApproximatelyEqual(const Vector2& a, const Vector2& b, float threshold);
    static bool IntersectAABB(const Vector3& aabb1_min, const Vector3& aabb1_max,
                              const Vector3& aabb2_min, const Vector3& aabb2_max);
    static bool IntersectAABB(const AABB& aabb1, const AABB& aabb2);
    static bool IntersectAABB(const AABB2D& aabb1, const AABB2D& aabb2);
    // x and y only; z ignored.
    static bool IntersectAABBXY(const Vector3& aabb1_min, const Vector3& aabb1_max,
                                const Vector3& aabb2_min, const Vector3& aabb2_max);
    static bool IntersectAABBXY(const AABB& aabb1, const AABB& aabb2);
    // Sphere against box; touching counts.
    static bool Intersect3DAABBCircle(const AABB& aabb, const Vector3& center, float radius);

    // ---- other geometry ----

    static void ClosestPt3DAABBToPoint(Vector3& closestPt, const Vector3& pt, const AABB& aabb);
    // Number of crossings (0, 1, 2) of the ray with the sphere and, in rayT, the
    // parameter of the first; rayDir is taken as unit length. A start inside
    // gives 1 with rayT 0.
    static int Intersect3DRaySphere(float& rayT, const Vector3& rayP0, const Vector3& rayDir,
                                    const Vector3& sphereCenter, float sphereRadius);
    // Local box around a 2D capsule collider: centred on its offset turned by
    // the object's world rotation; position and scale are not applied.
    static void GetLocalAABB(Bounds& bounds, const CapsuleCollider2DShape& capsule);
    static void GetLocalAABB(AABB& aabb, const CapsuleCollider2DShape& capsule);
};

}  // namespace Nu
