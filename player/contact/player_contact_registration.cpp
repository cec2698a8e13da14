/*
 * Registers the trigger events component under the name "PlayerTrigger2DEvents", separately from
 * the collision component's registration.
 */
#include "player/contact/player_contact_registration.h"

#include "engine/core/component_registry.h"
#include "player/contact/player_trigger_2d_events.h"

void RegisterPlayerContactComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerTrigger2DEvents>("PlayerTrigger2DEvents");
}
