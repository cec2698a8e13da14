/*
 * Fills the fields that the shot and the aiming read from a target, taking them from its circle
 * and box in world space.
 */
#include "actions/shot_target/shot_target_base.h"

#include "actions/shot_target/volume_aabb.h"
#include "engine/core/serialization.h"
#include "foundation/nu/world_circle.h"

void ShotTargetBase::SerializeBase(engine::Archive& ar) { ar("_soundEffectForOld", _soundEffectForOld); }

void ShotTargetBase::ReadBulletVolume(const WorldCircle* circle, const VolumeAABB* box) {
    const engine::Vector3 p = transform().position();
    if (circle != nullptr) {
        _bulletCollisionCenter = circle->center();
        _bulletHitRadius = circle->radius;
    } else {
        _bulletCollisionCenter = p;
        // The radius has to be reset as well, because the fields keep the values of the previous
        // read.
        _bulletHitRadius = 0.0f;
    }
    if (box != nullptr) {
        box->GetWorldVolume(_worldViewVolume);
    } else {
        _worldViewVolume = Nu::Math::AABB(p, p);
    }
}
