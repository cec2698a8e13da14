/*
 * Enters the component types of the balloon, dog and cannon rides in the given registry, each
 * under a string equal to its class name.
 */
#include "actions/ride/balloon_dog_cannon_registration.h"

#include "actions/ride/balloon/ride_fit_balloon.h"
#include "actions/ride/balloon/ride_fit_balloon_balloon_behavior.h"
#include "actions/ride/balloon/ride_fit_balloon_effect.h"
#include "actions/ride/balloon/ride_fit_balloon_fit_evaluator.h"
#include "actions/ride/balloon/ride_fit_balloon_piero_behavior.h"
#include "actions/ride/cannon/ride_fit_cannon.h"
#include "actions/ride/cannon/ride_fit_cannon_fit_evaluator.h"
#include "actions/ride/dog/player_dog_anm_controller.h"
#include "actions/ride/dog/player_dog_behavior.h"
#include "engine/core/component_registry.h"

// The template argument picks the type and the literal its key. The two are not tied together, so
// renaming a class leaves its key as it was until the string is edited too. Nothing is stored
// here: the caller owns the registry.
void RegisterBalloonDogCannonRideComponents(engine::ComponentRegistry& registry) {
    registry.Register<RideFitBalloon>("RideFitBalloon");
    registry.Register<RideFitBalloonBalloonBehavior>("RideFitBalloonBalloonBehavior");
    registry.Register<RideFitBalloonFitEvaluator>("RideFitBalloonFitEvaluator");
    registry.Register<RideFitBalloonPieroBehavior>("RideFitBalloonPieroBehavior");
    registry.Register<RideFitBalloonEffect>("RideFitBalloonEffect");
    registry.Register<PlayerDogBehavior>("PlayerDogBehavior");
    registry.Register<PlayerDogAnmController>("PlayerDogAnmController");
    registry.Register<RideFitCannon>("RideFitCannon");
    registry.Register<RideFitCannonFitEvaluator>("RideFitCannonFitEvaluator");
}
