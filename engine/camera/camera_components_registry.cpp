/*
 * Binds four component classes to the string names they are looked up by in the registry passed
 * in; nothing is kept here between calls.
 */
#include "engine/camera/camera_components_registry.h"

#include "engine/camera/bloom_effect.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<BloomEffect>("BloomEffect");
}

}  // namespace engine
