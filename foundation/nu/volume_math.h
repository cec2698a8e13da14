// Pure computations behind the scene components that give an object a test
// circle or an axis-aligned test box; the components feed in their object's
// world position, rotation and scale.
#pragma once

#include "engine/math/bounds.h"
#include "foundation/nu/nu_math.h"

namespace Nu::VolumeMath {

// Local box (object frame, no position): centre and extents of `volume`, both
// multiplied component-wise by lossyScale when applyObjectScale is set.
Math::AABB LocalVolume(const engine::Bounds& volume, bool applyObjectScale,
                       const Vector3& lossyScale);
Math::AABB2D LocalVolume2D(const engine::Bounds& volume, bool applyObjectScale,
                           const Vector3& lossyScale);
// Local box moved by the object's world position (rotation ignored).
Math::AABB WorldVolume(const engine::Bounds& volume, bool applyObjectScale,
                       const Vector3& lossyScale, const Vector3& worldPos);
Math::AABB2D WorldVolume2D(const engine::Bounds& volume, bool applyObjectScale,
                           const Vector3& lossyScale, const Vector3& worldPos);
// Box from a 2D world box, one unit deep around z.
engine::Bounds VolumeFromAABB2D(const Math::AABB2D& aabb, float z);

// Object position + object rotation * centerOfs.
Vector3 WorldCircleCenter(const Vector3& objectPos, const Quaternion& objectRot,
                          const Vector3& centerOfs);
// Squared 3D distance within radius (boundary included).
bool WorldCircleContains(const Vector3& center, float radius, const Vector3& pos);
// Viewport coordinates 0..1 on x and y, bounds included; depth not tested.
bool InViewport(const Vector3& viewportPoint);

}  // namespace Nu::VolumeMath
