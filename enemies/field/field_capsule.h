// The field-collision capsule of an enemy, read from its capsule collider.
#pragma once

#include "engine/physics/collider_2d.h"
#include "foundation/nu/nu_math.h"

// Offset, size and direction are passed on as the collider holds them, together with its world
// rotation; position and scale are not, so the resulting capsule is local and unscaled.
inline Nu::Math::Capsule2D FieldCapsuleOf(const engine::CapsuleCollider2D& c) {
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
