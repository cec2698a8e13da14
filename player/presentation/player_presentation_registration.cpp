/*
 * Fills the caller's component registry with the presentation components, pairing each class with
 * a string key.
 */
#include "player/presentation/player_presentation_registration.h"

#include "engine/core/component_registry.h"
#include "player/presentation/pom_anm_comp_event.h"
#include "player/presentation/pom_button_controller.h"
#include "player/presentation/pom_controller.h"
#include "player/presentation/pom_controlloer_change_button.h"
#include "player/presentation/pom_dash_controller.h"
#include "player/presentation/pom_normal_anm_event_listner.h"
#include "player/presentation/pom_normal_anm_manager.h"
#include "player/presentation/pom_onala_effect.h"

void RegisterPlayerPresentationComponents(engine::ComponentRegistry& registry) {
    // Each key repeats its class name letter for letter, including spellings such as Listner and
    // Controlloer. The string is not derived from the type, so renaming a class leaves its key
    // unchanged, and editing a string changes the name under which the component is registered.
    registry.Register<PomController>("PomController");
    registry.Register<PomNormalAnmManager>("PomNormalAnmManager");
    registry.Register<PomNormalAnmEventListner>("PomNormalAnmEventListner");
    registry.Register<PomAnmCompEvent>("PomAnmCompEvent");
    registry.Register<PomControlloer_ChangeButton>("PomControlloer_ChangeButton");
    registry.Register<PomButtonController>("PomButtonController");
    registry.Register<PomDashController>("PomDashController");
    registry.Register<PomDashAnimManager>("PomDashAnimManager");
    registry.Register<PomOnalaEffect>("PomOnalaEffect");
    registry.Register<PomOnalaExplosionEffect>("PomOnalaExplosionEffect");
}
