/*
 * Keeps an obstacle's local box, derives a world box and sphere from it, and answers hit tests
 * from those cached values. Enabling recomputes them and then registers the obstacle; disabling
 * takes it out again. Moving, scaling or resizing the object does not refresh the cache, so
 * UpdateCollision or Relocate must follow before the tests see the change.
 */
#include "actions/kedama_shot/kedama_collision_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actions/kedama_shot/kedama_collision_manager.h"
#include "engine/core/serialization.h"
#include "foundation/nu/volume_math.h"

namespace {

float Axis(const engine::Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

// Stored as a full size but held as half extents: a stored 2 becomes 1. The write back is limited
// to reading, so saving leaves the box untouched.
void KedamaCollisionBase::Serialize(engine::Archive& ar) {
    engine::Vector3 size = _collision.extents * 2.0f;
    ar("_collisionCenter", _collision.center);
    ar("_collisionSize", size);
    if (ar.isReading()) _collision.extents = size * 0.5f;
    ar("_applyObjectScale", _applyObjectScale);
    ar("_playFitSuccessEffect", _playFitSuccessEffect);
}

void KedamaCollisionBase::Start() { UpdateCollision(); }

void KedamaCollisionBase::OnEnable() {
    // Before Start the world box is still unset; a box test needs it at once.
    UpdateCollision();
    KedamaCollisionManager::Instance()->RegisterKedamaCollision(this);
}

void KedamaCollisionBase::OnDisable() {
    // Without the check, Instance could create a registry just to remove an entry from it.
    if (KedamaCollisionManager::IsAlive()) KedamaCollisionManager::Instance()->UnregisterKedamaCollision(this);
}

void KedamaCollisionBase::Relocate() {
    UpdateCollision();
    OnRelocate();
}

// Changes the local box only; the world box stays as it was until UpdateCollision.
void KedamaCollisionBase::SetCollisionBounds(const engine::Bounds& bounds) { _collision = bounds; }

void KedamaCollisionBase::UpdateCollision() {
    const engine::Transform& t = transform();
    // Only scale and position are passed, so the world box stays axis-aligned however the object
    // is rotated.
    _worldAABB = Nu::VolumeMath::WorldVolume(_collision, _applyObjectScale, t.lossyScale(), t.position());
    _worldSphereCenter = (_worldAABB.min + _worldAABB.max) * 0.5f;
    float r = 0.0f;
    for (int i = 0; i < 3; ++i) {
        r = std::max(r, std::fabs(Axis(_worldAABB.min, i) - Axis(_worldSphereCenter, i)));
        r = std::max(r, std::fabs(Axis(_worldAABB.max, i) - Axis(_worldSphereCenter, i)));
    }
    _radius = r;
}

bool KedamaCollisionBase::HitTest(const engine::Vector3& center, float radius) const {
    if (!gameObject().activeInHierarchy()) return false;
    const float reach = _radius + radius;
    if ((center - _worldSphereCenter).sqrMagnitude() > reach * reach) return false;
    return Nu::Math::Intersect3DAABBCircle(_worldAABB, center, radius);
}

// Grows the box by r on each side and treats the sphere as a point: entry is the latest slab
// entry, exit the earliest slab exit. A box over z 9 to 11 with r 0.5, met from z 0 along +Z,
// gives entry 8.5 and exit 11.5. Distances are in units of d, so d must have length 1.
bool KedamaCollisionBase::HitTestMovingSphere(float& hitDist, const engine::Vector3& p, float r,
                                              const engine::Vector3& d, float moveDist) const {
    hitDist = 0.0f;
    float entry = -std::numeric_limits<float>::max();
    float exit = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float lo = Axis(_worldAABB.min, i) - r;
        const float hi = Axis(_worldAABB.max, i) + r;
        // True for a zero component only, which would otherwise divide by zero; the start must
        // then already lie within this slab.
        if (std::fabs(Axis(d, i)) < std::numeric_limits<float>::denorm_min()) {
            if (Axis(p, i) < lo || Axis(p, i) > hi) return false;
            continue;
        }
        const float t1 = (lo - Axis(p, i)) / Axis(d, i);
        const float t2 = (hi - Axis(p, i)) / Axis(d, i);
        entry = std::max(entry, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        if (entry >= exit) return false;
    }
    hitDist = entry;
    // hitDist stays set even when the box is too far away and the result is false.
    return entry <= moveDist;
}

void KedamaCollisionBase::HitKedama() {
    if (gameObject().activeInHierarchy()) OnHitKedama();
}
