#include "foundation/startup/startup_components.h"

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/logo_ui_manager.h"
#include "foundation/startup/ui_camera.h"

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
    registry.Register<LogoUIManager>("LogoUIManager");
    registry.Register<UICommonCamera>("UICommonCamera");
    registry.Register<UICameraSetter>("UICameraSetter");
    // Engine components the start-up templates use. The registry keeps the first
    // registration of a name, so the engine's own list takes precedence.
    registry.Register<engine::Camera>("Camera");
    registry.Register<engine::Animator>("Animator");
}
