/*
 * Gives the registry a string name for the kart, its judging trigger and its ramp marker, through
 * one function that takes the registry.
 */
#include "actions/ride/kart/ride_fit_kart_registration.h"

#include "actions/ride/kart/ride_fit_kart.h"
#include "actions/ride/kart/ride_fit_kart_markers.h"
#include "engine/core/component_registry.h"

void RegisterRideFitKartComponents(engine::ComponentRegistry& registry) {
    registry.Register<RideFitKart>("RideFitKart");
    registry.Register<RideFitKartFitEvaluator>("RideFitKartFitEvaluator");
    registry.Register<RideFitKartSlope>("RideFitKartSlope");
}
