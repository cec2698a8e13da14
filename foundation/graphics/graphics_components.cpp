/*
 * Registers the graphics components with the engine under plain names without a namespace prefix;
 * these strings must stay in step with the templates, whatever the classes are called.
 */
#include "foundation/graphics/graphics_components.h"

#include "foundation/graphics/letter_box.h"
#include "foundation/graphics/rendering_setting.h"

void RegisterGraphicsComponents(engine::ComponentRegistry& registry) {
    registry.Register<LetterBoxSetter>("LetterBoxSetter");
    registry.Register<CanvasScalerSetterForLetterBox>("CanvasScalerSetterForLetterBox");
    registry.Register<SafeAreaBounds>("SafeAreaBounds");
    registry.Register<RenderingSetting>("RenderingSetting");
    registry.Register<RenderBufferResolution>("RenderBufferResolution");
    registry.Register<ShowFPS>("ShowFPS");
    registry.Register<SRBinderShowFPS>("SRBinderShowFPS");
}
