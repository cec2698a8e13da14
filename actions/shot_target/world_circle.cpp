/*
 * Works out the world centre from the transform on each call, so the 2D circle and the containment
 * test both follow a moved or turned object.
 */
#include "actions/shot_target/world_circle.h"

#include "engine/core/serialization.h"
#include "foundation/nu/volume_math.h"

void WorldCircle::Serialize(engine::Archive& ar) {
    ar("radius", radius);
    ar("centerOfs", centerOfs);
}

engine::Vector3 WorldCircle::center() const {
    return Nu::VolumeMath::WorldCircleCenter(transform().position(), transform().rotation(), centerOfs);
}

Nu::Math::Circle WorldCircle::circle() const {
    const engine::Vector3 c = center();
    Nu::Math::Circle out;
    // Drops z, which Contain still counts in its distance.
    out.center = engine::Vector2{c.x, c.y};
    out.radius = radius;
    return out;
}

bool WorldCircle::Contain(const engine::Vector3& pos) const {
    return Nu::VolumeMath::WorldCircleContains(center(), radius, pos);
}
