/*
 * Scales the platform's screen down in proportion when its height exceeds the limit, and returns
 * the platform's own answer to the request.
 */
#include "foundation/graphics/screen_resolution.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

bool ScreenResolution::ChangeResolution() {
    engine::IPlatform* p = engine::Platform::Current();
    if (p == nullptr) return false;
    int w = p->screenWidth();
    int h = p->screenHeight();
    if (h <= _LIMIT_RESOLUTION_HEIGHT) return false;
    float scale = static_cast<float>(_LIMIT_RESOLUTION_HEIGHT) / static_cast<float>(h);
    // A 2560x1440 screen gives a scale of 0.75 and becomes 1920x1080.
    int newW = static_cast<int>(static_cast<float>(w) * scale);
    int newH = static_cast<int>(scale * static_cast<float>(h));
    engine::Trace::Write("graphics", "resolution " + std::to_string(w) + "x" + std::to_string(h) + " -> " +
                                         std::to_string(newW) + "x" + std::to_string(newH));
    return p->SetResolution(newW, newH, true, 60);
}
