/*
 * Builds test boxes and circles from plain values, without touching a scene object. The box
 * functions form a chain: the local box applies the optional scale, the world box adds the
 * position to it, and the 2D forms drop z from the finished 3D result, so a change to the local
 * box reaches all of them.
 */
#include "foundation/nu/volume_math.h"

namespace Nu::VolumeMath {

Math::AABB LocalVolume(const engine::Bounds& volume, bool applyObjectScale,
                       const Vector3& lossyScale) {
    Vector3 e = volume.extents;
    Vector3 c = volume.center;
    if (applyObjectScale) {
        e = Vector3::Scale(e, lossyScale);
        // The centre is scaled too, so the box keeps its place relative to the scaled object.
        c = Vector3::Scale(c, lossyScale);
    }
    return Math::AABB(c - e, c + e);
}

Math::AABB2D LocalVolume2D(const engine::Bounds& volume, bool applyObjectScale,
                           const Vector3& lossyScale) {
    Math::AABB b = LocalVolume(volume, applyObjectScale, lossyScale);
    return Math::AABB2D(b.min.xy(), b.max.xy());
}

Math::AABB WorldVolume(const engine::Bounds& volume, bool applyObjectScale,
                       const Vector3& lossyScale, const Vector3& worldPos) {
    Math::AABB b = LocalVolume(volume, applyObjectScale, lossyScale);
    return Math::AABB(b.min + worldPos, b.max + worldPos);
}

Math::AABB2D WorldVolume2D(const engine::Bounds& volume, bool applyObjectScale,
                           const Vector3& lossyScale, const Vector3& worldPos) {
    Math::AABB b = WorldVolume(volume, applyObjectScale, lossyScale, worldPos);
    return Math::AABB2D(b.min.xy(), b.max.xy());
}

engine::Bounds VolumeFromAABB2D(const Math::AABB2D& aabb, float z) {
    // Half a unit either way gives the box its depth: z = 3 spans 2.5 to 3.5.
    return engine::Bounds::FromMinMax({aabb.min.x, aabb.min.y, z - 0.5f},
                                      {aabb.max.x, aabb.max.y, z + 0.5f});
}

Vector3 WorldCircleCenter(const Vector3& objectPos, const Quaternion& objectRot,
                          const Vector3& centerOfs) {
    return objectPos + objectRot * centerOfs;
}

bool WorldCircleContains(const Vector3& center, float radius, const Vector3& pos) {
    // Comparing squares avoids a square root.
    return (center - pos).sqrMagnitude() <= radius * radius;
}

bool InViewport(const Vector3& p) {
    // A NaN coordinate fails these comparisons and counts as outside.
    return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
}

}  // namespace Nu::VolumeMath
