/*
 * Finds the tagged shot targets of a world and answers which of them can be aimed at and how many
 * are fitted. The constructors fill a sorted registry once; UpdateTargetableObjects then refills a
 * smaller list from it, and AimTargetAt indexes that smaller list, so an index holds only until
 * the next refill. Both lists hold references that can read null, so a reader checks each one
 * first.
 */
#include "actions/shot_target/shot_target_manager.h"

#include <algorithm>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

ShotTargetManager::ShotTargetManager(engine::Camera* camera) : _camera(camera) {
    // Without a camera the current world is searched; with neither, the registry stays empty.
    engine::World* world = camera != nullptr ? &camera->world() : engine::World::Current();
    if (world != nullptr) Build(*world);
}

ShotTargetManager::ShotTargetManager(engine::Camera* camera, engine::World& world) : _camera(camera) { Build(world); }

void ShotTargetManager::Build(engine::World& world) {
    std::vector<ShotTargetBase*> found;
    for (engine::GameObject* o : world.FindGameObjectsWithTag(TAG)) {
        if (ShotTargetBase* t = o->GetComponent<ShotTargetBase>()) found.push_back(t);
    }
    std::stable_sort(found.begin(), found.end(), [](const ShotTargetBase* a, const ShotTargetBase* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    _targets.reserve(found.size());
    for (ShotTargetBase* t : found) _targets.emplace_back(t);
    // The subset can't outgrow the registry, so refilling it never reallocates.
    _targetables.reserve(_targets.size());
}

void ShotTargetManager::UpdateTargetableObjects(const Nu::Math::AABB& range) {
    // Cleared before the camera check, so a lost camera leaves nothing aimable instead of an old
    // list.
    _targetables.clear();
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::CameraProjector projector(camera->view());
    const engine::Vector3 cursorMin = projector.WorldToScreen(range.min);
    const engine::Vector3 cursorMax = projector.WorldToScreen(range.max);
    for (const auto& ref : _targets) {
        const ShotTargetBase* t = ref.Get();
        if (t == nullptr || !t->isTargetable()) continue;
        const Nu::Math::AABB& volume = t->worldViewVolume();
        const engine::Vector3 tMin = projector.WorldToScreen(volume.min);
        const engine::Vector3 tMax = projector.WorldToScreen(volume.max);
        // Touching edges count as overlap, and depth is ignored.
        if (tMin.x <= cursorMax.x && tMin.y <= cursorMax.y && tMax.x >= cursorMin.x && tMax.y >= cursorMin.y) {
            _targetables.push_back(ref);
        }
    }
}

int ShotTargetManager::CalcFitNum() const {
    int n = 0;
    for (const auto& ref : _targets) {
        if (const ShotTargetBase* t = ref.Get(); t != nullptr && t->isFitAlready()) ++n;
    }
    return n;
}

ShotTargetManager* ShotTargetManager::Current() {
    if (!StageManager::IsAlive()) return nullptr;
    // The cast is unchecked: it relies on the stage manager holding this very class. A null
    // manager stays null.
    return static_cast<ShotTargetManager*>(StageManager::Instance()->shotTargetManager());
}

bool ShotTargetManager::AimTargetAt(int i, engine::Vector3& center, float& radius) const {
    // On false, `center` and `radius` keep the caller's values.
    if (i < 0 || i >= static_cast<int>(_targetables.size())) return false;
    const ShotTargetBase* t = _targetables[static_cast<std::size_t>(i)].Get();
    if (t == nullptr) return false;
    center = t->bulletCollisionCenter();
    radius = t->bulletCollisionRadius();
    return true;
}
