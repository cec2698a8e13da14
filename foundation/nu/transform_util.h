// Static helpers on a scene object's transform.
#pragma once

#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace Nu {

struct TransformUtil {
    // Local position 0, rotation identity, scale 1.
    static void ResetLocal(engine::Transform& transform);
    // World position 0 and rotation identity; the local scale is divided by the
    // world scale (read after the rotation reset) so the world scale becomes
    // about 1. A zero world-scale component leaves that local component as it is.
    static void ResetWorld(engine::Transform& transform);
    // The box with its centre moved into local (or world) space as a point; the
    // extents are kept as they are.
    static engine::Bounds ToLocalPointBounds(const engine::Transform& transform, const engine::Bounds& worldBounds);
    static engine::Bounds ToWorldPointBounds(const engine::Transform& transform, const engine::Bounds& localBounds);
    // Activates or deactivates every direct child, in child order; returns setActive.
    static bool SetChildsActive(engine::Transform& transform, bool setActive);
    // (v.x, v.y, world z of the transform).
    static engine::Vector3 ToVector3_InMyZ(const engine::Transform& transform, engine::Vector2 v);

    // Replace one coordinate of the world position.
    static void SetX(engine::Transform& transform, float value);
    static void SetY(engine::Transform& transform, float value);
    static void SetZ(engine::Transform& transform, float value);
    // Replace one coordinate of the local position.
    static void SetLocalX(engine::Transform& transform, float value);
    static void SetLocalY(engine::Transform& transform, float value);
    static void SetLocalZ(engine::Transform& transform, float value);
    // Replace one component of the local scale.
    static void SetLocalScaleX(engine::Transform& transform, float value);
    static void SetLocalScaleY(engine::Transform& transform, float value);
    static void SetLocalScaleZ(engine::Transform& transform, float value);
};

}  // namespace Nu
