// VolumeAABB: an axis-aligned box around its object, set in the object's local
// frame (no rotation); optionally scaled by the object's world scale.
#pragma once

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "foundation/nu/nu_math.h"

namespace engine {
class Archive;
}

class VolumeAABB : public engine::Component {
public:
    // Centre and extents of the box, times the world scale when `_applyObjectScale`.
    void GetLocalVolume(Nu::Math::AABB& out) const;
    void GetLocalVolume(Nu::Math::AABB2D& out) const;
    // The local box moved by the object's world position.
    void GetWorldVolume(Nu::Math::AABB& out) const;
    void GetWorldVolume(Nu::Math::AABB2D& out) const;
    Nu::Math::AABB worldVolume() const {
        Nu::Math::AABB b;
        GetWorldVolume(b);
        return b;
    }
    // Turns scaling off, moves the object to the world origin and takes the 2D box
    // one unit deep around the object's z.
    void SetWorldVolume(const Nu::Math::AABB2D& aabb);

    const engine::Bounds& volume() const { return _volume; }
    void SetVolume(const engine::Bounds& v) { _volume = v; }
    bool applyObjectScale() const { return _applyObjectScale; }
    void SetApplyObjectScale(bool v) { _applyObjectScale = v; }

    void Serialize(engine::Archive& ar);

private:
    engine::Bounds _volume{engine::Vector3{}, engine::Vector3{1.0f, 1.0f, 1.0f}};
    bool _applyObjectScale = true;
};
