#include "enemies/enemy_registration.h"

#include "enemies/base/enemy_down_effect_player.h"
#include "enemies/boss_stage_manager.h"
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
#include "engine/core/component_registry.h"

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    RegisterEnemyStageExtension();
    registry.Register<BossStageManager>("BossStageManager");
    registry.Register<DamageText>("DamageText");
    registry.Register<EnemyCollision>("EnemyCollision");
    registry.Register<EnemyEffectManager>("EnemyEffectManager");
    registry.Register<EnemyLifeBar>("EnemyLifeBar");
    registry.Register<EnemyFuttobashi>("EnemyFuttobashi");
    registry.Register<EnemyDownEffectPlayer>("EnemyDownEffectPlayer");
    registry.Register<EnemyObjectCollision>("EnemyObjectCollision");
    registry.Register<EnemyCat>("EnemyCat");
    registry.Register<EnemyCrow>("EnemyCrow");
    registry.Register<RideFitNinjaZako>("RideFitNinjaZako");
    registry.Register<RideFitNinjaBoss>("RideFitNinjaBoss");
    registry.Register<RideFitNinjaShuriken>("RideFitNinjaShuriken");
    registry.Register<RideFitNinjaShurikenPool>("RideFitNinjaShurikenPool");
    registry.Register<RideFitNinjaZakoAnimEvent>("RideFitNinjaZakoAnimEvent");
}
