/*
 * Registers the status bar, front menu and button widgets under the type names given as strings,
 * which must match the names that scenes and templates use for them.
 */
#include "menus/widgets/menu_bar_components.h"

#include "engine/core/component_registry.h"
#include "menus/widgets/button_panel.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"

void RegisterMenuBarComponents(engine::ComponentRegistry& registry) {
    registry.Register<StatusBarUIView>("StatusBarUIView");
    registry.Register<FrontMenuUIView>("FrontMenuUIView");
    registry.Register<ButtonPanel>("ButtonPanel");
    registry.Register<ButtonStatusItem>("ButtonStatusItem");
    registry.Register<ButtonInformationItem>("ButtonInformationItem");
}
