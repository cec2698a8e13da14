/*
 * Keeps one box in the object's local frame and gives it out as 3D or 2D Nu volumes. Each getter
 * passes the box, the scale flag and the transform's current values to Nu::VolumeMath, so no
 * result is cached.
 */
#include "actions/shot_target/volume_aabb.h"

#include "engine/core/serialization.h"
#include "foundation/nu/volume_math.h"

void VolumeAABB::Serialize(engine::Archive& ar) {
    engine::Vector3 center = _volume.center;
    engine::Vector3 size = _volume.size();
    ar("_center", center);
    ar("_size", size);
    ar("_applyObjectScale", _applyObjectScale);
    // Only reading rebuilds the bounds, once both values are in; when writing, the two locals just
    // carry copies out.
    if (ar.isReading()) _volume = engine::Bounds(center, size);
}

void VolumeAABB::GetLocalVolume(Nu::Math::AABB& out) const {
    out = Nu::VolumeMath::LocalVolume(_volume, _applyObjectScale, transform().lossyScale());
}

void VolumeAABB::GetLocalVolume(Nu::Math::AABB2D& out) const {
    out = Nu::VolumeMath::LocalVolume2D(_volume, _applyObjectScale, transform().lossyScale());
}

void VolumeAABB::GetWorldVolume(Nu::Math::AABB& out) const {
    out = Nu::VolumeMath::WorldVolume(_volume, _applyObjectScale, transform().lossyScale(), transform().position());
}

void VolumeAABB::GetWorldVolume(Nu::Math::AABB2D& out) const {
    out = Nu::VolumeMath::WorldVolume2D(_volume, _applyObjectScale, transform().lossyScale(), transform().position());
}

void VolumeAABB::SetWorldVolume(const Nu::Math::AABB2D& aabb) {
    _applyObjectScale = false;
    // The move comes first because the next line reads the z of the moved object.
    transform().SetPosition(engine::Vector3{});
    _volume = Nu::VolumeMath::VolumeFromAABB2D(aabb, transform().position().z);
}
