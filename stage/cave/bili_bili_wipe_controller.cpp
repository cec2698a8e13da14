/*
 * Links the cave state to the projector once, in Start; from then on each published wipe size
 * flows through the subscription with no per-frame work. If either end is absent at that moment,
 * no link is made later.
 */
#include "stage/cave/bili_bili_wipe_controller.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/cave/bili_bili_cave_info.h"
#include "stage/cave/cast_projection_hole_manager.h"
#include "stage/manager/stage_manager.h"

void BiliBiliWipeController::Serialize(engine::Archive& ar) { ar("_holeManager", _holeManager); }

void BiliBiliWipeController::Start() {
    BiliBiliCaveInfo* info = StageManager::IsAlive() ? StageManager::Instance()->caveInfo() : nullptr;
    if (info == nullptr) info = world().FindObjectOfType<BiliBiliCaveInfo>();
    if (info == nullptr || _holeManager.Get() == nullptr) {
        engine::Log::Dev("BiliBiliWipeController '" + name() + "': no cave state or no projector; the circle stays");
        return;
    }
    // The callback holds its own reference to the projector and checks it each time, so a size
    // published after the projector is gone is ignored.
    engine::Ref<CastProjectionHoleManager> hole = _holeManager;
    _subscription = info->wipeSize().Subscribe([hole](float size) {
        if (CastProjectionHoleManager* h = hole.Get()) h->set_orthographicSize(size);
    });
}
