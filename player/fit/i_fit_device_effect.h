// The effect and score pop-up of a ride fit, as the player shows them. The
// stage's fit effect manager is one.
#pragma once

namespace engine {
class Transform;
}

class IFitDeviceEffect {
public:
    virtual ~IFitDeviceEffect() = default;
    virtual void ShowFitDeviceEffect(engine::Transform* effectAnchor, engine::Transform* textAnchor, int happyAmount,
                                     int combo) = 0;
};
