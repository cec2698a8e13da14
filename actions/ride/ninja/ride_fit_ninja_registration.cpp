/*
 * Enters the ninja run's components in the registry, each under a string equal to its class name.
 * Markers without data are entered too: the hero tells foot soldiers from the boss by their type
 * alone. A new component of the run needs its own line here.
 */
#include "actions/ride/ninja/ride_fit_ninja_registration.h"

#include "actions/ride/ninja/ride_fit_ninja_hero.h"
#include "actions/ride/ninja/ride_fit_ninja_markers.h"
#include "engine/core/component_registry.h"

void RegisterRideFitNinjaComponents(engine::ComponentRegistry& registry) {
    registry.Register<RideFitNinjaHero>("RideFitNinjaHero");
    registry.Register<RideFitNinjaFitEvaluator>("RideFitNinjaFitEvaluator");
    registry.Register<RideFitNinjaHeroAttackCollision>("RideFitNinjaHeroAttackCollision");
    registry.Register<RideFitNinjaHeroAutoJumpCollision>("RideFitNinjaHeroAutoJumpCollision");
    registry.Register<RideFitNinjaAutoJumpStartPoint>("RideFitNinjaAutoJumpStartPoint");
    registry.Register<RideFitNinjaAutoJumpGoalPoint>("RideFitNinjaAutoJumpGoalPoint");
    registry.Register<RideFitNinjaHeroAnimEvent>("RideFitNinjaHeroAnimEvent");
    registry.Register<RideFitNinjaZakoCollision>("RideFitNinjaZakoCollision");
    registry.Register<RideFitNinjaBossCollision>("RideFitNinjaBossCollision");
}
