/*
 * Keeps the process-wide pointer to the current platform and turns orientations into text.
 */
#include "engine/platform/platform.h"

namespace engine {
namespace {
// Not owned. It is null until a platform is set, and PlatformBase's destructor clears it.
IPlatform* g_platform = nullptr;
}  // namespace

IPlatform* Platform::Current() { return g_platform; }
void Platform::SetCurrent(IPlatform* platform) { g_platform = platform; }

const char* ToString(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace engine
