/*
 * Enters the component types of the shot targets, their states and controllers, the kedama
 * bullets, the fit pop-ups and the player colouring into one registry, each under a string equal
 * to its class name. A single function does this in one pass and keeps no state of its own. A type
 * without a line here still compiles, but this function does not make it known to the registry.
 * The last step hands on to RegisterActionStageExtension.
 */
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
#include "actions/shot_target/shot_target_elephant_takibi_controller.h"
#include "actions/shot_target/shot_target_flying_squirrel_controller.h"
#include "actions/shot_target/shot_target_hippo_text_setter.h"
#include "actions/shot_target/shot_target_horse_controller.h"
#include "actions/shot_target/shot_target_makoto_race_lap_controller.h"
#include "actions/shot_target/shot_target_sloth_controller.h"
#include "actions/shot_target/st_edo_theif_before.h"
#include "actions/shot_target/st_fit_slot.h"
#include "actions/shot_target/st_fit_slot_dram.h"
#include "actions/shot_target/st_salary_kago_before.h"
#include "actions/shot_target/shot_target_simple_for_boss.h"
#include "actions/shot_target/st_state_base_boss_attack.h"
#include "actions/shot_target/st_state_base_follow_target.h"
#include "actions/shot_target/st_state_base_impossible_with_param.h"
#include "actions/shot_target/st_state_base_move_glide.h"
#include "actions/shot_target/st_state_base_move_lap.h"
#include "actions/shot_target/st_state_base_move_lap_with_param.h"
#include "actions/shot_target/st_state_base_move_parallel_fit_toggle.h"
#include "actions/shot_target/st_state_base_random.h"
#include "actions/shot_target/st_state_machine_common.h"
#include "actions/shot_target/volume_aabb.h"
#include "foundation/nu/world_circle.h"
#include "engine/core/component_registry.h"
#include "player/color/pom_color_preset_provider.h"
#include "player/color/pom_color_setter_base.h"
#include "player/color/pom_color_setter_particle_sys.h"

// The registry belongs to the caller and is only added to here. Each call pairs a template
// argument, which the compiler checks, with a string that it does not: a mistyped string still
// builds and registers the type under the wrong name. When a class is renamed, decide about its
// string separately, because anything that refers to the component by name depends on it.
void RegisterShotComponents(engine::ComponentRegistry& registry) {
    // An effect or score text and its manager are separate entries; registering one does not bring
    // in the other.
    registry.Register<FitEffect>("FitEffect");
    registry.Register<FitEffectManager>("FitEffectManager");
    registry.Register<FlashingEffect>("FlashingEffect");
    registry.Register<GimmickScoreText>("GimmickScoreText");
    registry.Register<GimmickScoreTextManager>("GimmickScoreTextManager");
    registry.Register<ShotTargetCursor>("ShotTargetCursor");
    // Targets read their geometry from these two: the area-activated ones take their trigger box
    // from a VolumeAABB, and ShotTargetFlyingMan fetches a WorldCircle from its own object in
    // OnCreate.
    registry.Register<VolumeAABB>("VolumeAABB");
    registry.Register<WorldCircle>("WorldCircle");
    registry.Register<ShotTargetSimple>("ShotTargetSimple");
    registry.Register<ShotTargetChildDada>("ShotTargetChildDada");
    registry.Register<ShotTargetTurtle>("ShotTargetTurtle");
    registry.Register<ShotTargetDrunkard>("ShotTargetDrunkard");
    // The spelling "Theif" is part of the registered name and matches the class, as it does for
    // ST_EdoTheifBefore further down.
    registry.Register<ShotTargetPoliceAndTheif>("ShotTargetPoliceAndTheif");
    // Mermaid, flying man and hammock all wait for the player's box to meet an area box. The first
    // two are hidden until then, while the hammock can be targeted from the start.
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
    // ShotTargetHammock takes its fall from this component: the curve is computed at each
    // relocation and then sampled by ratio in every frame of the fall.
    registry.Register<Parabola2D>("Parabola2D");
    registry.Register<ST_Common>("ST_Common");
    registry.Register<ST_StateMachine_Common>("ST_StateMachine_Common");
    // An entry in its own right beside the ST_StateBase_ types. It does not cover them, so a new
    // state needs its own line.
    registry.Register<ST_StateBase>("ST_StateBase");
    // Movement, model and scene-specific states, the fit slot, and the controllers.
    registry.Register<ST_StateBase_MoveSimple>("ST_StateBase_MoveSimple");
    registry.Register<ST_StateBase_MoveRigidBody>("ST_StateBase_MoveRigidBody");
    registry.Register<ST_StateBase_MoveAndJump>("ST_StateBase_MoveAndJump");
    registry.Register<ST_StateBase_MoveGlide>("ST_StateBase_MoveGlide");
    registry.Register<ST_StateBase_MoveLap>("ST_StateBase_MoveLap");
    registry.Register<ST_StateBase_MoveLapWithParam>("ST_StateBase_MoveLapWithParam");
    registry.Register<ST_StateBase_MoveParallel>("ST_StateBase_MoveParallel");
    // Variants such as this one and the WithParam states are distinct types under distinct names,
    // so the entry of the plain state does not stand in for them.
    registry.Register<ST_StateBase_MoveParallelFitToggle>("ST_StateBase_MoveParallelFitToggle");
    registry.Register<ST_StateBase_Random>("ST_StateBase_Random");
    registry.Register<ST_StateBase_FollowTarget>("ST_StateBase_FollowTarget");
    registry.Register<ST_StateBase_ImpossibleWithParam>("ST_StateBase_ImpossibleWithParam");
    registry.Register<ST_SalaryKagoBefore>("ST_SalaryKagoBefore");
    registry.Register<ST_EdoTheifBefore>("ST_EdoTheifBefore");
    registry.Register<ST_FitSlot>("ST_FitSlot");
    registry.Register<ST_FitSlotDram>("ST_FitSlotDram");
    registry.Register<ShotTargetSlothController>("ShotTargetSlothController");
    registry.Register<ShotTargetHorseController>("ShotTargetHorseController");
    registry.Register<ShotTargetElephantTakibiController>("ShotTargetElephantTakibiController");
    registry.Register<ShotTargetFlyingSquirrelController>("ShotTargetFlyingSquirrelController");
    registry.Register<ShotTargetMakotoRaceLapController>("ShotTargetMakotoRaceLapController");
    registry.Register<ShotTargetHippoTextSetter>("ShotTargetHippoTextSetter");
    registry.Register<KedamaBullet>("KedamaBullet");
    registry.Register<KedamaBulletManager>("KedamaBulletManager");
    registry.Register<KedamaCollisionBase>("KedamaCollisionBase");
    registry.Register<DelegateKedamaCollider>("DelegateKedamaCollider");
    registry.Register<KedamaCollisionManager>("KedamaCollisionManager");
    registry.Register<PomColorPresetProvider_ForStage>("PomColorPresetProvider_ForStage");
    // The boss stage's shot targets.
    registry.Register<ShotTargetSimpleForBoss>("ShotTargetSimpleForBoss");
    registry.Register<ST_StateBase_BossAttack>("ST_StateBase_BossAttack");
    // The four setters are entered one by one; the base header included above gets no entry of its
    // own.
    registry.Register<PomColorSetter_PLSprite>("PomColorSetter_PLSprite");
    registry.Register<PomColorSetter_TovaChan>("PomColorSetter_TovaChan");
    registry.Register<PomColorSetter_VertexColCutout>("PomColorSetter_VertexColCutout");
    registry.Register<PomColorSetter_ParticleSys>("PomColorSetter_ParticleSys");
    // Takes no registry, so what it sets up does not go through the reference used above. It runs
    // on each call of this function, after the entries are made.
    RegisterActionStageExtension();
}
