/*
 * Gives a scene object a circle defined by a radius and an offset, and answers whether it holds a
 * point or lies in a camera's view. Containment works in world space, while the screen tests
 * project points one radius from the middle along world x or y and check them in viewport
 * coordinates.
 */
#include "foundation/nu/world_circle.h"

#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "foundation/nu/volume_math.h"

void WorldCircle::Serialize(engine::Archive& ar) {
    // The keys identify the stored values, so renaming one cuts the link to data saved earlier.
    ar("radius", radius);
    ar("centerOfs", centerOfs);
}

engine::Vector3 WorldCircle::center() const {
    return Nu::VolumeMath::WorldCircleCenter(transform().position(), transform().rotation(), centerOfs);
}

Nu::Math::Circle WorldCircle::circle() const {
    const engine::Vector3 c = center();
    Nu::Math::Circle out;
    // Drops z, so the result is flat, whereas Contain measures in three dimensions.
    out.center = engine::Vector2{c.x, c.y};
    out.radius = radius;
    return out;
}

bool WorldCircle::Contain(const engine::Vector3& pos) const {
    return Nu::VolumeMath::WorldCircleContains(center(), radius, pos);
}

namespace {

bool InViewport(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 v = camera.WorldToViewportPoint(world);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

}  // namespace

bool WorldCircle::InScreenCompletely(const engine::Camera& camera) const {
    const engine::Vector3 c = transform().position() + centerOfs;
    // All four extreme points must be in view; the && chain stops projecting at the first one
    // outside.
    return InViewport(camera, c + engine::Vector3{radius, 0.0f, 0.0f}) &&
           InViewport(camera, c - engine::Vector3{radius, 0.0f, 0.0f}) &&
           InViewport(camera, c + engine::Vector3{0.0f, radius, 0.0f}) &&
           InViewport(camera, c - engine::Vector3{0.0f, radius, 0.0f});
}

bool WorldCircle::InScreenAnyX(const engine::Camera& camera) const {
    const engine::Vector3 c = transform().position() + centerOfs;
    // One end in view is enough, but that end must pass the viewport test on y as well as x.
    return InViewport(camera, c + engine::Vector3{radius, 0.0f, 0.0f}) ||
           InViewport(camera, c - engine::Vector3{radius, 0.0f, 0.0f});
}

bool WorldCircle::InScreenCompletelyX(const engine::Camera& camera) const {
    const engine::Vector3 c = transform().position() + centerOfs;
    return InViewport(camera, c + engine::Vector3{radius, 0.0f, 0.0f}) &&
           InViewport(camera, c - engine::Vector3{radius, 0.0f, 0.0f});
}
