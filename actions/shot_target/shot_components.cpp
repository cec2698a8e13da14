#include "actions/action_stage_extension.h"
#include "actions/shot_target/shot_components.h"

#include "actions/fit/fit_effect.h"
#include "actions/fit/fit_effect_manager.h"
#include "actions/fit/flashing_effect.h"
#include "actions/fit/gimmick_score_text.h"
#include "actions/fit/gimmick_score_text_manager.h"
#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/kedama_shot/kedama_bullet.h"
#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_collision_base.h"
#include "actions/kedama_shot/kedama_collision_manager.h"
#include "actions/shot_target/shot_target_area_activated.h"
#include "actions/shot_target/shot_target_cursor.h"
#include "actions/shot_target/shot_target_ground_runners.h"
#include "actions/shot_target/shot_target_group_set_pieces.h"
#include "actions/shot_target/shot_target_manager.h"
#include "actions/shot_target/shot_target_rope_and_kite.h"
#include "actions/shot_target/shot_target_simple.h"
#include "actions/shot_target/st_state_machine_common.h"
#include "actions/shot_target/volume_aabb.h"
#include "actions/shot_target/world_circle.h"
#include "engine/core/component_registry.h"
#include "player/color/pom_color_preset_provider.h"
#include "player/color/pom_color_setter_base.h"
#include "player/color/pom_color_setter_particle_sys.h"

void RegisterShotComponents(engine::ComponentRegistry& registry) {
    registry.Register<FitEffect>("FitEffect");
    registry.Register<FitEffectManager>("FitEffectManager");
    registry.Register<FlashingEffect>("FlashingEffect");
    registry.Register<GimmickScoreText>("GimmickScoreText");
    registry.Register<GimmickScoreTextManager>("GimmickScoreTextManager");
    registry.Register<ShotTargetCursor>("ShotTargetCursor");
    registry.Register<VolumeAABB>("VolumeAABB");
    registry.Register<WorldCircle>("WorldCircle");
    registry.Register<ShotTargetSimple>("ShotTargetSimple");
    registry.Register<ShotTargetChildDada>("ShotTargetChildDada");
    registry.Register<ShotTargetDrunkard>("ShotTargetDrunkard");
    registry.Register<ShotTargetPoliceAndTheif>("ShotTargetPoliceAndTheif");
    registry.Register<ShotTargetMermaid>("ShotTargetMermaid");
    registry.Register<ShotTargetFlyingMan>("ShotTargetFlyingMan");
    registry.Register<ShotTargetHammock>("ShotTargetHammock");
    registry.Register<ShotTargetTarzan>("ShotTargetTarzan");
    registry.Register<ShotTargetKite>("ShotTargetKite");
    registry.Register<ShotTargetDanceAwa>("ShotTargetDanceAwa");
    registry.Register<ShotTargetVBallBeach>("ShotTargetVBallBeach");
    registry.Register<ShotTargetVBallBeachPlayers>("ShotTargetVBallBeachPlayers");
    registry.Register<ShotTargetBaseball>("ShotTargetBaseball");
    registry.Register<ShotTargetBaseball_Ball>("ShotTargetBaseball_Ball");
    registry.Register<Parabola2D>("Parabola2D");
    registry.Register<ST_Common>("ST_Common");
    registry.Register<ST_StateMachine_Common>("ST_StateMachine_Common");
    registry.Register<ST_StateBase>("ST_StateBase");
    registry.Register<KedamaBullet>("KedamaBullet");
    registry.Register<KedamaBulletManager>("KedamaBulletManager");
    registry.Register<KedamaCollisionBase>("KedamaCollisionBase");
    registry.Register<DelegateKedamaCollider>("DelegateKedamaCollider");
    registry.Register<KedamaCollisionManager>("KedamaCollisionManager");
    registry.Register<PomColorPresetProvider_ForStage>("PomColorPresetProvider_ForStage");
    registry.Register<PomColorSetter_PLSprite>("PomColorSetter_PLSprite");
    registry.Register<PomColorSetter_TovaChan>("PomColorSetter_TovaChan");
    registry.Register<PomColorSetter_VertexColCutout>("PomColorSetter_VertexColCutout");
    registry.Register<PomColorSetter_ParticleSys>("PomColorSetter_ParticleSys");
    RegisterActionStageExtension();
}
