/*
 * Provides the vector and quaternion operations that need square roots, trigonometry or case
 * handling. Angles are in degrees at the interface and in radians inside. Degenerate input such as
 * a zero vector is caught before a division and yields a fixed fallback. The quaternion functions
 * build on each other: Slerp and RotateTowards go through SlerpUnclamped, and LookRotation goes
 * through FromBasis or, when up is unusable, FromToRotation.
 */
#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Maps degrees into [0, 360), guarding against 360 appearing through rounding.
float WrapDegrees(float deg) {
    float v = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -30 becomes 330. A tiny negative such as -1e-9 rounds
    // to exactly 360 when added, which the next line turns into 0.
    if (v < 0.0f) v += 360.0f;
    if (v >= 360.0f) v -= 360.0f;
    return v;
}

}  // namespace

// ---- Vector2 ----

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float angle = Angle(from, to);
    // Positive when to lies counter-clockwise from from, with x right and y up: (1, 0) to (0, 1)
    // gives +90. Opposite vectors have a cross product of 0 and give +180.
    float cross = from.x * to.y - from.y * to.x;
    return cross >= 0.0f ? angle : -angle;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    // Squaring loses the sign, so a negative step is kept out of the distance test; it moves away
    // from the target instead of snapping to it. The sq == 0 case avoids dividing by a zero
    // distance.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // A zero vector never passes this test for any limit, so the division always has a non-zero
    // length.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

// ---- Vector3 ----

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // The axis fixes which side counts as positive; just its direction matters, because only the
    // sign of the product is used.
    return Dot(axis, Cross(from, to)) >= 0.0f ? angle : -angle;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < Mathf::Epsilon) return {};
    // Dividing by the squared length means onNormal need not be unit: projecting (3, 4, 0) on (2,
    // 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // inNormal must have unit length, or the correction is scaled by its squared length. (1, -1,
    // 0) against (0, 1, 0) gives (1, 1, 0).
    return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}

// ---- Quaternion ----

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of q = qy * qx * qz is Ry * Rx * Rz, whose entries give
    //   m12 = -sin x, (m02, m22) = cos x (sin y, cos y), (m10, m11) = cos x (sin z, cos z).
    // Computed in double to keep the round trip tight near the poles.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n < 1e-30) return {};
    // Folding the squared length into s makes the matrix entries right for quaternions that are
    // not normalised.
    double s = 2.0 / n;
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);

    constexpr double kRad2Deg = 57.29577951308232;
    // Never negative, so the x angle comes out between -90 and 90 before wrapping; -30 is then
    // reported as 330.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    // Near the poles both atan2 arguments in this branch shrink towards 0 and their ratio is just
    // noise.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y ± z is defined; put it all in y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(static_cast<float>(ex * kRad2Deg)),
            WrapDegrees(static_cast<float>(ey * kRad2Deg)),
            WrapDegrees(static_cast<float>(ez * kRad2Deg))};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. The dot product of unit
    // quaternions is the cosine of half the angle, which is why the result is doubled.
    float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees are reported as 0, which makes RotateTowards return
    // its target.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-20f) return {};
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    // Negating b keeps the rotation but selects the shorter arc. It also limits theta to 90
    // degrees.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    if (cosTheta > 0.9995f) {
        // Nearly parallel: linear blend avoids dividing by a tiny sine.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float sinTheta = std::sin(theta);
        // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Values of t outside that range
        // carry on along the same arc.
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // The same shorter-arc choice as in SlerpUnclamped. The straight blend is then renormalised,
    // so the turning speed varies a little with t.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Converts the step into a fraction of the arc: 30 of 90 degrees gives t = 1/3. Capping at 1
    // prevents overshoot, while a negative step gives a negative t and turns away from to.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

namespace {

// Quaternion from an orthonormal basis given as the matrix columns.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so s is 4w and at least 2 here. The other branches start from the
    // largest diagonal entry, so s is four times x, y or z. Choosing this way avoids dividing by a
    // value near 0, as w would be for a half turn.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return {};
    // The operand order matters: swapping it negates r and then u, which rolls the result by 180
    // degrees about f.
    Vector3 r = Vector3::Cross(up, f);
    float rm = r.magnitude();
    // up is zero or parallel to the view direction, so it cannot define a side axis; the roll is
    // then whatever the shortest rotation gives.
    if (rm < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r = r / rm;
    // Recomputed from f and r, so the up passed in need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return {};
    float d = Vector3::Dot(a, b);
    // Close to opposite, both the cross product and 1 + d vanish, and normalising them would give
    // no usable axis.
    if (d < -0.999999f) {
        // Opposite: half turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // When a itself lies along the x axis the first cross product is almost zero, so the y
        // axis is used instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // (sin, 1 + cos) points the same way as the half-angle pair, so normalising replaces any
    // trigonometry. For x to y this is (0, 0, 1, 1), which becomes (0, 0, 0.7071, 0.7071), a 90
    // degree turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

}  // namespace engine
