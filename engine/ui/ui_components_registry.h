// Registration of the UI's serializable scene components, so that templates and
// scenes can place them by name.
#pragma once

#include "engine/core/component_registry.h"

namespace engine::ui {

// Canvas, CanvasScaler, CanvasGroup, RectTransform, Image, Text, Button,
// EventSystem, ScrollRect, GridLayoutGroup.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
