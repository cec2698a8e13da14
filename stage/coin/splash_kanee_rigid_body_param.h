// Tuning of the physical coins a splash throws: bounces before vanishing and the
// launch fan (angles in degrees from +x) and impulse range.
#pragma once

#include <string>

namespace engine {
class Archive;
class Random;
}  // namespace engine

class SplashKaneeRigidBodyParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/SplashKaneeRigidBodyParam";

    void Serialize(engine::Archive& ar);
    bool Validate(std::string& reason) const;

    // A fresh uniform value between the minimum and the maximum at every call.
    float impulseAngle(engine::Random& random) const;
    float impulsePower(engine::Random& random) const;
    int bounds() const { return _bounds; }

    int _bounds = 3;
    float _impulseAngleMin = 60.0f;
    float _impulseAngleMax = 120.0f;
    float _impulsePowerMin = 4.0f;
    float _impulsePowerMax = 6.0f;
};
