// ShotTargetManager: the stage's registry of shot targets. Built once, when the
// stage manager starts, from the active objects tagged "ShotTarget" (sorted by
// world X, stable); once per frame it collects the aimable targets whose screen
// box overlaps the cursor range's. Owned by the stage manager.
#pragma once

#include <vector>

#include "player/aim/aim_contracts.h"
#include "actions/shot_target/shot_target_base.h"
#include "engine/core/object.h"
#include "foundation/nu/nu_math.h"
#include "stage/manager/i_shot_target_manager.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

class ShotTargetManager final : public IShotTargetManager, public IShotAimTargets {
public:
    static constexpr const char* TAG = "ShotTarget";

    // Registers the targets of the current world. A tagged object without a
    // shot-target component is skipped.
    explicit ShotTargetManager(engine::Camera* camera);
    ShotTargetManager(engine::Camera* camera, engine::World& world);

    void UpdateTargetableObjects(const Nu::Math::AABB& worldCursorTargetRange) override;
    int totalFitTargetNum() const override { return static_cast<int>(_targets.size()); }
    int CalcFitNum() const override;

    // Registration order (world X); a destroyed target reads null.
    const std::vector<engine::Ref<ShotTargetBase>>& allTargets() const { return _targets; }
    // This frame's aimable targets in range, in registry order.
    const std::vector<engine::Ref<ShotTargetBase>>& targetables() const { return _targetables; }
    int aimTargetCount() const override { return static_cast<int>(_targetables.size()); }
    bool AimTargetAt(int i, engine::Vector3& center, float& radius) const override;

    // The stage's manager, when a stage manager with one is alive.
    static ShotTargetManager* Current();
    // The factory the stage manager builds its manager with.

private:
    void Build(engine::World& world);

    std::vector<engine::Ref<ShotTargetBase>> _targets;
    std::vector<engine::Ref<ShotTargetBase>> _targetables;
    engine::Ref<engine::Camera> _camera;
};
