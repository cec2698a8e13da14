/*
 * Ties each component class to the name it is registered under; a new hair-line component needs
 * its own Register call here, and changing a string changes the name it is found by.
 */
#include "actions/hair_line/hair_line_registration.h"

#include "actions/hair_line/dash_gate.h"
#include "actions/hair_line/guru_guru_pole.h"
#include "actions/hair_line/kenobashi_line.h"
#include "actions/hair_line/kenobashi_target_pole_or_hook.h"
#include "engine/core/component_registry.h"

void RegisterHairLineComponents(engine::ComponentRegistry& registry) {
    registry.Register<KenobashiLine>("KenobashiLine");
    registry.Register<KenobashiTargetPoleOrHook>("KenobashiTargetPoleOrHook");
    registry.Register<DashGate>("DashGate");
    registry.Register<GuruGuruPole>("GuruGuruPole");
}
