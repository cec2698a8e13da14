// KedamaCollisionManager: the registry of enabled kedama obstacles, in order of
// registration. One instance per scene (made on first use).
#pragma once

#include <vector>

#include "player/aim/aim_contracts.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/singleton_as_component.h"

class KedamaCollisionBase;

namespace engine {
class Archive;
}

class KedamaCollisionManager : public SingletonAsComponent<KedamaCollisionManager>, public IKedamaAimObstacles {
public:
    KedamaCollisionManager() { _collisions.reserve(30); }

    // Appended; no duplicate check.
    void RegisterKedamaCollision(KedamaCollisionBase* collision);
    // Removes the first entry of `collision`.
    void UnregisterKedamaCollision(KedamaCollisionBase* collision);
    const std::vector<engine::Ref<KedamaCollisionBase>>& collisions() const { return _collisions; }
    // The obstacle with the smallest hit distance (the earlier on ties), or null.
    KedamaCollisionBase* HitTestMovingSphere(const engine::Vector3& pt, float radius, const engine::Vector3& moveDirN,
                                             float moveDist) const;
    const Nu::Math::AABB* HitTestMovingSphereBox(const engine::Vector3& pt, float radius,
                                                 const engine::Vector3& moveDirN, float moveDist) const override;

    void Serialize(engine::Archive&) {}

private:
    std::vector<engine::Ref<KedamaCollisionBase>> _collisions;
};
