// Capsule helpers of the rides' field sweeps: a capsule collider read as an
// upright capsule in its object's frame (no scale), and that capsule moved to a
// position.
#pragma once

#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "foundation/nu/nu_math.h"

namespace ride_fit {

inline Nu::Math::Capsule2D LocalCapsuleUnScaled(const engine::CapsuleCollider2D& c) {
    Nu::CapsuleCollider2DShape s;
    s.offset = c.offset();
    s.size = c.size();
    s.direction = c.direction() == engine::CapsuleDirection2D::Horizontal ? Nu::CapsuleDirection2D::Horizontal
                                                                          : Nu::CapsuleDirection2D::Vertical;
    s.worldRotation = c.transform().rotation();
    Nu::Math::Capsule2D capsule;
    capsule.SetLocalCapsuleUnScaled(s);
    return capsule;
}

inline Nu::Math::Capsule2D Moved(const Nu::Math::Capsule2D& c, engine::Vector2 by) {
    Nu::Math::Capsule2D m = c;
    m.st = c.st + by;
    m.ed = c.ed + by;
    return m;
}

}  // namespace ride_fit
