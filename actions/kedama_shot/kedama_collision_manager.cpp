/*
 * Holds the enabled obstacles and finds the one a moving sphere meets first. Obstacles add and
 * remove themselves on enable and disable, so the list can change during any callback that
 * switches one; a caller that runs such callbacks should walk a copy.
 */
#include "actions/kedama_shot/kedama_collision_manager.h"

#include <algorithm>

#include "actions/kedama_shot/kedama_collision_base.h"

void KedamaCollisionManager::RegisterKedamaCollision(KedamaCollisionBase* collision) {
    if (collision != nullptr) _collisions.emplace_back(collision);
}

// Takes out one entry, so each registration needs its own removal; an unknown obstacle is ignored.
void KedamaCollisionManager::UnregisterKedamaCollision(KedamaCollisionBase* collision) {
    auto it = std::find_if(_collisions.begin(), _collisions.end(),
                           [collision](const engine::Ref<KedamaCollisionBase>& r) { return r.Get() == collision; });
    if (it != _collisions.end()) _collisions.erase(it);
}

KedamaCollisionBase* KedamaCollisionManager::HitTestMovingSphere(const engine::Vector3& pt, float radius,
                                                                 const engine::Vector3& moveDirN,
                                                                 float moveDist) const {
    KedamaCollisionBase* best = nullptr;
    float bestDist = 0.0f;
    for (const auto& ref : _collisions) {
        KedamaCollisionBase* c = ref.Get();
        if (c == nullptr) continue;
        float dist = 0.0f;
        if (!c->HitTestMovingSphere(dist, pt, radius, moveDirN, moveDist)) continue;
        // Negative distances take part: an obstacle behind at -6.5 beats one ahead at 8.5. The
        // strict comparison keeps the earlier entry on ties.
        if (best == nullptr || dist < bestDist) {
            best = c;
            bestDist = dist;
        }
    }
    return best;
}

// The pointer leads into the obstacle itself, so it must not be kept beyond the obstacle's life.
const Nu::Math::AABB* KedamaCollisionManager::HitTestMovingSphereBox(const engine::Vector3& pt, float radius,
                                                                     const engine::Vector3& moveDirN,
                                                                     float moveDist) const {
    const KedamaCollisionBase* hit = HitTestMovingSphere(pt, radius, moveDirN, moveDist);
    return hit != nullptr ? &hit->aabb() : nullptr;
}
