// Screen lengths independent of the screen's size: one screen unit is the side
// of a square whose area equals the screen's (or the camera's viewport).
#pragma once

namespace engine {
class Camera;
}

class MiniGameScrUnit {
public:
    // The camera's pixel size; without a camera, the screen's.
    explicit MiniGameScrUnit(const engine::Camera* camera = nullptr);
    MiniGameScrUnit(int width, int height);

    float DotToScrUnit(float screenDot) const { return screenDot * _scrUnitPerScreenDot; }
    float ScrUnitToDot(float scrUnit) const { return scrUnit / _scrUnitPerScreenDot; }
    float scrUnitPerScreenDot() const { return _scrUnitPerScreenDot; }

private:
    float _scrUnitPerScreenDot = 1.0f;
};
