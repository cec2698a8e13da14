/*
 * Pairs enemy classes with the name strings under which they can be created. It runs straight
 * through without branches: it hooks the enemy extension into the stage manager, adds components
 * to the registry passed in, and puts animator state behaviours into a separate, shared registry.
 * A new enemy component needs its header included and a line here, plus a behaviour line if its
 * animator states use one.
 */
#include "enemies/enemy_registration.h"

#include "enemies/base/enemy_down_effect_player.h"
#include "enemies/boss/boss_stage_field_manager.h"
#include "enemies/boss/boss_stage_manager.h"
#include "enemies/boss/boss_stage_ui_view.h"
#include "enemies/boss/chance_attack_gauge_model.h"
#include "enemies/boss/chance_attack_presenter.h"
#include "enemies/boss/chance_attack_view.h"
#include "enemies/boss/enemy_boss_change_down_gauge.h"
#include "enemies/boss/enemy_boss_crab.h"
#include "enemies/boss/enemy_boss_crab_anim_manager.h"
#include "enemies/boss/enemy_boss_crab_attack_point.h"
#include "enemies/boss/enemy_boss_crab_bubble.h"
#include "enemies/enemy_stage_extension.h"
#include "enemies/base/enemy_effect_manager.h"
#include "enemies/base/enemy_futtobashi.h"
#include "enemies/base/enemy_life_bar.h"
#include "enemies/base/enemy_object_collision.h"
#include "enemies/damage/damage_text.h"
#include "enemies/damage/enemy_collision.h"
#include "enemies/field/enemy_cat.h"
#include "enemies/field/enemy_crow.h"
#include "enemies/ninja/ride_fit_ninja_enemies.h"
#include "enemies/field/enemy_arumajiro.h"
#include "enemies/field/enemy_dotti_kaeru.h"
#include "enemies/field/enemy_fat_cat.h"
#include "enemies/field/enemy_fighting_frog.h"
#include "enemies/field/enemy_king_mole.h"
#include "enemies/field/enemy_mogura.h"
#include "enemies/field/enemy_move_crab.h"
#include "enemies/field/enemy_move_uni.h"
#include "enemies/field/enemy_no_move_crab.h"
#include "enemies/field/enemy_no_move_uni.h"
#include "enemies/field/enemy_thief_monkey.h"
#include "enemies/field/enemy_thief_monkey_bag.h"
#include "enemies/field/enemy_thief_monkey_item.h"
#include "enemies/field/quadratic_function_range.h"
#include "enemies/field/enemy_karakuri.h"
#include "enemies/field/enemy_karakuri_animation.h"
#include "enemies/field/enemy_karakuri_bomb.h"
#include "enemies/field/enemy_throw_cat.h"
#include "enemies/field/enemy_throw_cat_fish.h"
#include "enemies/field/enemy_tamanori_pig.h"
#include "enemies/field/enemy_tsukkomi_crow.h"
#include "enemies/field/enemy_ghost.h"
#include "enemies/field/enemy_owl.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/component_registry.h"

// The template argument picks the class and the string is the key it is stored under. The compiler
// does not tie the two together, so a misspelt string still builds but leaves the class
// unregistered under its intended name. When renaming a class, keep the string as long as data
// refers to it.
void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    // Not a component: this goes to StageManager, which can then ask whether the stage is a boss
    // stage. Calling it again is harmless because it adds nothing new.
    RegisterEnemyStageExtension();
    registry.Register<BossStageManager>("BossStageManager");
    registry.Register<DamageText>("DamageText");
    // This component only publishes contacts. An object carrying it needs a listener on onHit
    // before a contact has an effect.
    registry.Register<EnemyCollision>("EnemyCollision");
    registry.Register<EnemyEffectManager>("EnemyEffectManager");
    registry.Register<EnemyLifeBar>("EnemyLifeBar");
    registry.Register<EnemyFuttobashi>("EnemyFuttobashi");
    registry.Register<EnemyDownEffectPlayer>("EnemyDownEffectPlayer");
    registry.Register<EnemyObjectCollision>("EnemyObjectCollision");
    registry.Register<EnemyCat>("EnemyCat");
    registry.Register<EnemyCrow>("EnemyCrow");
    // The boss stage.
    registry.Register<BossStageEffectPool>("BossStageEffectPool");
    // Field, view, gauge model and presenter are separate components, so each needs its own entry;
    // registering one does not bring in the others.
    registry.Register<BossStageFieldManager>("BossStageFieldManager");
    registry.Register<BossStageUIView>("BossStageUIView");
    registry.Register<ChanceAttackGaugeModel>("ChanceAttackGaugeModel");
    registry.Register<ChanceAttackPresenter>("ChanceAttackPresenter");
    registry.Register<ChanceAttackView>("ChanceAttackView");
    registry.Register<EnemyBossChangeDownGauge>("EnemyBossChangeDownGauge");
    registry.Register<EnemyBossCrab>("EnemyBossCrab");
    registry.Register<EnemyBossCrabAnimManager>("EnemyBossCrabAnimManager");
    // The crab's attack points and bubbles have their own names, apart from the crab itself.
    registry.Register<EnemyBossCrabAttackPoint>("EnemyBossCrabAttackPoint");
    registry.Register<EnemyBossCrabBubble>("EnemyBossCrabBubble");
    // The ninja enemies, their shuriken, its pool and the animation event receiver share one
    // include but are still registered one by one.
    registry.Register<RideFitNinjaZako>("RideFitNinjaZako");
    registry.Register<RideFitNinjaBoss>("RideFitNinjaBoss");
    registry.Register<RideFitNinjaShuriken>("RideFitNinjaShuriken");
    registry.Register<RideFitNinjaShurikenPool>("RideFitNinjaShurikenPool");
    registry.Register<RideFitNinjaZakoAnimEvent>("RideFitNinjaZakoAnimEvent");
    // Field enemies with their own movement.
    registry.Register<EnemyArumajiro>("EnemyArumajiro");
    registry.Register<EnemyNoMoveCrab>("EnemyNoMoveCrab");
    registry.Register<EnemyMoveCrab>("EnemyMoveCrab");
    registry.Register<EnemyNoMoveUni>("EnemyNoMoveUni");
    registry.Register<EnemyMoveUni>("EnemyMoveUni");
    registry.Register<EnemyMogura>("EnemyMogura");
    registry.Register<EnemyKingMole>("EnemyKingMole");
    registry.Register<EnemyDottiKaeru>("EnemyDottiKaeru");
    registry.Register<EnemyFatCat>("EnemyFatCat");
    registry.Register<EnemyFightingFrog>("EnemyFightingFrog");
    registry.Register<EnemyThiefMonkey>("EnemyThiefMonkey");
    // The bag and the item are components in their own right and need entries beside the monkey's.
    registry.Register<EnemyThiefMonkeyBag>("EnemyThiefMonkeyBag");
    registry.Register<EnemyThiefMonkeyItem>("EnemyThiefMonkeyItem");
    registry.Register<QuadraticFunctionRange>("QuadraticFunctionRange");
    // The rushing crow and the pig on its ball.
    registry.Register<EnemyTsukkomiCrow>("EnemyTsukkomiCrow");
    registry.Register<EnemyTamanoriPig>("EnemyTamanoriPig");
    // State behaviours belong to animator states rather than to game objects, so they go to this
    // shared registry and not to the one passed in.
    auto& behaviours = engine::StateMachineBehaviourRegistry::Main();
    // The behaviour is registered in addition to the EnemyFatCat component above; neither entry
    // stands in for the other.
    behaviours.Register<EnemyFatCatStateBehaviour>("EnemyFatCatStateBehaviour");
    behaviours.Register<EnemyFightingFrogStateBehaviour>("EnemyFightingFrogStateBehaviour");
    // The karakuri and its bomb, the throw cat and its fish.
    registry.Register<EnemyKarakuri>("EnemyKarakuri");
    registry.Register<EnemyKarakuriBomb>("EnemyKarakuriBomb");
    registry.Register<EnemyKarakuriAnimation>("EnemyKarakuriAnimation");
    registry.Register<EnemyThrowCat>("EnemyThrowCat");
    registry.Register<EnemyThrowCatFish>("EnemyThrowCatFish");
    // The same split applies here: the enemy, its bomb and its animation component go to the
    // component registry, its state behaviour to this one.
    behaviours.Register<EnemyKarakuriStateBehaviour>("EnemyKarakuriStateBehaviour");
    // The ghost and the owl.
    registry.Register<EnemyGhost>("EnemyGhost");
    registry.Register<EnemyOwl>("EnemyOwl");
    behaviours.Register<EnemyGhostStateBehaviour>("EnemyGhostStateBehaviour");
    behaviours.Register<EnemyOwlStateBehaviour>("EnemyOwlStateBehaviour");
}
