/*
 * Registers the UI components under fixed names. Call it before instantiating a scene that uses
 * them, as the pager test does. Scenes refer to the strings, so a renamed class should keep its
 * string.
 */
#include "foundation/ui/ui_framework_components.h"

#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/basic_additive_ui_scene_state.h"
#include "foundation/ui/debug_text_font.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/scroll_page_ui_controller.h"
#include "foundation/ui/ui_common_gauge.h"

void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<AdditiveUISceneDefaultAnm>("AdditiveUISceneDefaultAnm");
    registry.Register<BasicAdditiveUISceneState>("BasicAdditiveUISceneState");
    registry.Register<NextTapUIView>("NextTapUIView");
    registry.Register<UICommonGauge>("UICommonGauge");
    registry.Register<DebugTextFont>("DebugTextFont");
    registry.Register<ScrollPageUIController>("ScrollPageUIController");
}
