/*
 * Decides once per late step whether the cursor shows, where it sits and which type it has.
 * LateStep resolves the stage services, sweeps the line of fire for an obstacle, and then lets a
 * hair-line target win over shot targets and obstacles. Shot targets are compared in x and y
 * around the cursor's default target point, while z only sets the cursor's depth.
 */
#include "player/aim/player_aim.h"

#include <cmath>

#include "player/aim/aim_contracts.h"
#include "player/aim/player_cursor.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

namespace {
// Obstacles lying entirely at this depth or nearer never block the aim.
constexpr float kObstacleMinFarZ = 5.0f;
// The z at which the tested line of fire ends; its x and y come from the cursor's default target
// point.
constexpr float kAimDepth = 5.0f;
}  // namespace

// Without the tuning object the offset is zero and shots start at the player's position.
engine::Vector3 PlayerAim::KedamaShotPos(const Player& player) {
    const PomDefaultParamObj* param = player.defaultParam();
    return player.position() + (param != nullptr ? param->kedamaShotOffset() : engine::Vector3{});
}

const Nu::Math::AABB* PlayerAim::ObstacleInLineOfFire(const PlayerAimSources& src, engine::Vector3 from,
                                                           engine::Vector3 target) const {
    if (src.obstacles == nullptr) return nullptr;
    const engine::Vector3 d = target - from;
    const float dist = d.magnitude();
    // A zero-length line of fire has no direction and meets nothing.
    if (!(dist > 0.0f)) return nullptr;
    // The sweep uses the bullet's own radius, so an obstacle that would only graze the ball counts
    // too. Without a bullet manager it is a thin line.
    const float radius = src.bullets != nullptr ? src.bullets->bulletRadius() : 0.0f;
    const Nu::Math::AABB* hit = src.obstacles->HitTestMovingSphereBox(from, radius, d / dist, dist);
    // Judged by the far side of the box: one spanning z 3 to 5 is ignored, one spanning 3 to 6
    // blocks.
    if (hit != nullptr && hit->max.z <= kObstacleMinFarZ) return nullptr;
    return hit;
}

void PlayerAim::LateStep() {
    // While the stage is paused the cursor keeps the look and place it had.
    if (StageManager::IsAlive() && StageManager::Instance()->pause()) return;
    const PlayerAimSources src = PlayerAimSources::Resolve(_player, _overrides);
    PlayerCursor* cursor = src.cursor;
    if (cursor == nullptr) return;
    if (!_player.cursorDispEnable()) {
        cursor->gameObject().SetActive(false);
        return;
    }
    // Drops the depth an earlier step may have set, before the default target point is read below.
    cursor->SetDefaultCursorPosZ();

    const IShotAimTargets* shotTargets = src.shotTargets;
    const int shotCount = shotTargets != nullptr ? shotTargets->aimTargetCount() : 0;
    IKenobashiAimTarget* lineTarget = src.lineTargets != nullptr ? src.lineTargets->firstAimTarget() : nullptr;

    const engine::Vector3 rest = cursor->kedamaShotDefaultTrgPos();
    const Nu::Math::AABB* obstacle =
        ObstacleInLineOfFire(src, KedamaShotPos(_player), engine::Vector3(rest.x, rest.y, kAimDepth));

    // The cursor needs something to aim at and, when there is an evaluator, its leave to shoot.
    // That leave is also needed to show a hair-line target.
    bool show = shotCount > 0 || lineTarget != nullptr || obstacle != nullptr;
    if (const PlayerActionEvaluator* eval = _player.actionEvaluator()) show = show && eval->canKedamaShot();
    cursor->gameObject().SetActive(show);
    if (!show) return;

    // A hair-line target ends the step here, so shot targets and obstacles do not affect the
    // cursor.
    if (lineTarget != nullptr) {
        cursor->transform().SetPosition(lineTarget->attachPos());
        cursor->SetType(PlayerCursor::Type::LockOnKenobashi);
        return;
    }

    bool found = false;
    engine::Vector3 nearestCenter;
    float nearestRadius = 0.0f;
    float bestSqr = 0.0f;
    // Squared distances give the same order without a root. On a tie the earlier entry stays.
    for (int i = 0; i < shotCount; ++i) {
        engine::Vector3 c;
        float radius = 0.0f;
        if (!shotTargets->AimTargetAt(i, c, radius)) continue;
        const float dx = c.x - rest.x;
        const float dy = c.y - rest.y;
        const float sqr = dx * dx + dy * dy;
        if (!found || sqr < bestSqr) {
            found = true;
            nearestCenter = c;
            nearestRadius = radius;
            bestSqr = sqr;
        }
    }
    bool locked = false;
    if (found) {
        // Locks when bullet and target would touch in x and y. With radii 1 and 0.5 the reach is
        // 1.5, so a target 1 off in both x and y locks, as 2 <= 2.25.
        const float reach = nearestRadius + (src.bullets != nullptr ? src.bullets->bulletRadius() : 0.0f);
        locked = bestSqr <= reach * reach;
        float depth = nearestCenter.z;
        // The cursor goes no deeper than the obstacle's front: a target centre at z 8 behind a box
        // starting at 6 gives 6. The lock is not changed by this.
        if (obstacle != nullptr) depth = std::fmin(depth, obstacle->min.z);
        cursor->SetCursorPosZFromShotPosZ(depth);
    } else if (obstacle != nullptr) {
        cursor->SetCursorPosZFromShotPosZ(obstacle->min.z);
    } else {
        // Reached when there is no obstacle and no counted shot target gave a collision.
        cursor->SetDefaultCursorPosZ();
    }
    cursor->SetType(locked ? PlayerCursor::Type::LockOnShotTarget : PlayerCursor::Type::Default);
}
