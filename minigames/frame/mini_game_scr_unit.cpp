/*
 * Computes the factor between pixels and screen units once, at construction, from the camera's
 * size or else the platform's; with neither, 0 × 0 gives a factor of 1.
 */
#include "minigames/frame/mini_game_scr_unit.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/platform/platform.h"

MiniGameScrUnit::MiniGameScrUnit(const engine::Camera* camera) {
    int w = 0;
    int h = 0;
    if (camera != nullptr) {
        w = camera->pixelWidth();
        h = camera->pixelHeight();
    } else if (engine::IPlatform* platform = engine::Platform::Current()) {
        w = platform->screenWidth();
        h = platform->screenHeight();
    }
    *this = MiniGameScrUnit(w, h);
}

MiniGameScrUnit::MiniGameScrUnit(int width, int height) {
    // Multiplied as double, so large sizes cannot overflow int.
    const double area = static_cast<double>(width) * static_cast<double>(height);
    // No screen yet: one pixel is one unit rather than a division by zero.
    _scrUnitPerScreenDot = area > 0.0 ? static_cast<float>(1.0 / std::sqrt(area)) : 1.0f;
}
