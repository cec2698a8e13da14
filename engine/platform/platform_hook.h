// Runs a platform in a World's frame.
#pragma once

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace engine {

// Makes `platform` current and polls it first in every frame of `world` (its Poll
// phase), with the number of the frame about to run. Returns the hook id
// (World::RemovePhaseHook removes it). The platform must outlive the hook.
int InstallPlatform(World& world, IPlatform& platform);

}  // namespace engine
