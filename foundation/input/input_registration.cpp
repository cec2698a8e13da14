/*
 * Makes TouchInput known to the component registry under its class name.
 */
#include "foundation/input/input_registration.h"

#include "engine/core/component_registry.h"
#include "foundation/input/touch_input.h"

void RegisterInputComponents(engine::ComponentRegistry& registry) { registry.Register<TouchInput>("TouchInput"); }
