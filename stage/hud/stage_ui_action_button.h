// One touch-half action button of the HUD: shows its "on" or "off" look.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class StageUIActionButton : public engine::Component {
public:
    enum class Type : int { Jump = 0, Ke = 1 };

    void Serialize(engine::Archive& ar);

    // Shows the button inactive (the type is not used).
    void Initialize(Type type);
    void SetInputActive(bool active);
    bool inputActive() const { return _active; }

private:
    engine::Ref<engine::GameObject> _offImage;
    engine::Ref<engine::GameObject> _onImage;
    bool _active = false;
};
