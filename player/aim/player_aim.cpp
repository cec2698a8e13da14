#include "player/aim/player_aim.h"

#include <cmath>

#include "actions/hair_line/kenobashi_target_base.h"
#include "actions/hair_line/kenobashi_target_manager.h"
#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_collision_base.h"
#include "actions/kedama_shot/kedama_collision_manager.h"
#include "actions/shot_target/shot_target_manager.h"
#include "player/aim/player_cursor.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

namespace {
// Obstacles lying entirely at this depth or nearer never block the aim.
constexpr float kObstacleMinFarZ = 5.0f;
constexpr float kAimDepth = 5.0f;
}  // namespace

engine::Vector3 PlayerAim::KedamaShotPos(const Player& player) {
    const PomDefaultParamObj* param = player.defaultParam();
    return player.position() + (param != nullptr ? param->kedamaShotOffset() : engine::Vector3{});
}

const KedamaCollisionBase* PlayerAim::ObstacleInLineOfFire(const PlayerAimSources& src, engine::Vector3 from,
                                                           engine::Vector3 target) const {
    if (src.obstacles == nullptr) return nullptr;
    const engine::Vector3 d = target - from;
    const float dist = d.magnitude();
    // A zero-length line of fire has no direction and meets nothing.
    if (!(dist > 0.0f)) return nullptr;
    const float radius = src.bullets != nullptr ? src.bullets->bulletRadius() : 0.0f;
    const KedamaCollisionBase* hit = src.obstacles->HitTestMovingSphere(from, radius, d / dist, dist);
    if (hit != nullptr && hit->aabb().max.z <= kObstacleMinFarZ) return nullptr;
    return hit;
}

void PlayerAim::LateStep() {
    if (StageManager::IsAlive() && StageManager::Instance()->pause()) return;
    const PlayerAimSources src = PlayerAimSources::Resolve(_player, _overrides);
    PlayerCursor* cursor = src.cursor;
    if (cursor == nullptr) return;
    if (!_player.cursorDispEnable()) {
        cursor->gameObject().SetActive(false);
        return;
    }
    cursor->SetDefaultCursorPosZ();

    const auto* shotTargets = src.shotTargets != nullptr ? &src.shotTargets->targetables() : nullptr;
    const int shotCount = shotTargets != nullptr ? static_cast<int>(shotTargets->size()) : 0;
    KenobashiTargetBase* lineTarget = src.lineTargets != nullptr ? src.lineTargets->firstTargetable() : nullptr;

    const engine::Vector3 rest = cursor->kedamaShotDefaultTrgPos();
    const KedamaCollisionBase* obstacle =
        ObstacleInLineOfFire(src, KedamaShotPos(_player), engine::Vector3(rest.x, rest.y, kAimDepth));

    bool show = shotCount > 0 || lineTarget != nullptr || obstacle != nullptr;
    if (const PlayerActionEvaluator* eval = _player.actionEvaluator()) show = show && eval->canKedamaShot();
    cursor->gameObject().SetActive(show);
    if (!show) return;

    if (lineTarget != nullptr) {
        cursor->transform().SetPosition(lineTarget->attachPos());
        cursor->SetType(PlayerCursor::Type::LockOnKenobashi);
        return;
    }

    const ShotTargetBase* nearest = nullptr;
    float bestSqr = 0.0f;
    if (shotTargets != nullptr) {
        for (const auto& ref : *shotTargets) {
            const ShotTargetBase* t = ref.Get();
            if (t == nullptr) continue;
            const engine::Vector3 c = t->bulletCollisionCenter();
            const float dx = c.x - rest.x;
            const float dy = c.y - rest.y;
            const float sqr = dx * dx + dy * dy;
            if (nearest == nullptr || sqr < bestSqr) {
                nearest = t;
                bestSqr = sqr;
            }
        }
    }
    bool locked = false;
    if (nearest != nullptr) {
        const float reach = nearest->bulletCollisionRadius() + (src.bullets != nullptr ? src.bullets->bulletRadius() : 0.0f);
        locked = bestSqr <= reach * reach;
        float depth = nearest->bulletCollisionCenter().z;
        if (obstacle != nullptr) depth = std::fmin(depth, obstacle->aabb().min.z);
        cursor->SetCursorPosZFromShotPosZ(depth);
    } else if (obstacle != nullptr) {
        cursor->SetCursorPosZFromShotPosZ(obstacle->aabb().min.z);
    } else {
        cursor->SetDefaultCursorPosZ();
    }
    cursor->SetType(locked ? PlayerCursor::Type::LockOnShotTarget : PlayerCursor::Type::Default);
}
