/*
 * Fills the caller's component registry with the stage's gimmick, hazard and cave types, pairing
 * each class with a string name. It keeps no state of its own, and the registry is only borrowed
 * for the call.
 */
#include "stage/gimmick/gimmick_components.h"

#include "engine/core/component_registry.h"
#include "stage/cave/bili_bili_cave.h"
#include "stage/cave/bili_bili_cave_group.h"
#include "stage/cave/bili_bili_cave_info.h"
#include "stage/cave/bili_bili_light.h"
#include "stage/cave/bili_bili_wipe_controller.h"
#include "stage/cave/cast_projection_hole_manager.h"
#include "stage/cave/cave_cap.h"
#include "stage/cave/recieve_projection_hole.h"
#include "stage/gimmick/banana.h"
#include "stage/gimmick/fuwa_wind_route.h"
#include "stage/gimmick/gravity_time_scaler.h"
#include "stage/gimmick/jumping_board.h"
#include "stage/gimmick/lift_down_floor.h"
#include "stage/gimmick/model_fade_base.h"
#include "stage/hazard/mizutamari.h"
#include "stage/hazard/pond.h"
#include "stage/hazard/takibi.h"
#include "stage/hazard/takibi_manager.h"

// Each string repeats its class name exactly, spelling included, as in "RecieveProjectionHole".
// Renaming a class does not change its string, so the two must be kept in step by hand.
void RegisterStageGimmickComponents(engine::ComponentRegistry& registry) {
    registry.Register<TakibiManager>("TakibiManager");
    registry.Register<Takibi>("Takibi");
    registry.Register<Pond>("Pond");
    registry.Register<Mizutamari>("Mizutamari");

    registry.Register<CastProjectionHoleManager>("CastProjectionHoleManager");
    registry.Register<RecieveProjectionHole>("RecieveProjectionHole");
    // The two concrete fades are registered separately under their own names, though a single fade
    // header is included for them.
    registry.Register<ModelFadeMaterialInstance>("ModelFadeMaterialInstance");
    registry.Register<ModelFadeMaterialShared>("ModelFadeMaterialShared");
    registry.Register<BiliBiliCaveInfo>("BiliBiliCaveInfo");
    registry.Register<BiliBiliCave>("BiliBiliCave");
    registry.Register<BiliBiliCaveGroup>("BiliBiliCaveGroup");
    registry.Register<BiliBiliLight>("BiliBiliLight");
    registry.Register<BiliBiliWipeController>("BiliBiliWipeController");
    registry.Register<CaveCap>("CaveCap");
    registry.Register<BiliBiliCaveManager>("BiliBiliCaveManager");

    // The route and its trigger share one header but are separate components: the trigger holds a
    // reference to a route and needs both types.
    registry.Register<FuwaWindRoute>("FuwaWindRoute");
    registry.Register<FuwaWind>("FuwaWind");
    registry.Register<GravityTimeScaler>("GravityTimeScaler");
    registry.Register<LiftDownFloor>("LiftDownFloor");
    registry.Register<LiftUpFloor>("LiftUpFloor");
    registry.Register<DropFloor>("DropFloor");
    registry.Register<JumpingBoard>("JumpingBoard");
    registry.Register<Banana>("Banana");
}
