#include "engine/platform/platform_hook.h"

namespace engine {

int InstallPlatform(World& world, IPlatform& platform) {
    Platform::SetCurrent(&platform);
    World* w = &world;
    IPlatform* p = &platform;
    return world.AddPhaseHook(FramePhase::Poll, [w, p] {
        Platform::SetCurrent(p);
        // The poll runs before the clock advances: the frame about to run is the next one.
        p->Poll(w->clock().frameCount() + 1);
    });
}

}  // namespace engine
