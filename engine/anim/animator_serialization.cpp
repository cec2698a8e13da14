// Serialized fields of the Animator: the controller by resource path (loaded on
// first use), the update mode and the speed.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"

namespace engine {

void Animator::Serialize(Archive& ar) {
    std::string path = _controllerPath;
    AnimatorUpdateMode mode = _updateMode;
    float speed = _speed;
    ar("_controllerPath", path);
    ar("_updateMode", mode);
    ar("_speed", speed);
    if (!ar.isReading()) return;
    if (path != _controllerPath && !path.empty()) SetControllerPath(std::move(path));
    if (mode != AnimatorUpdateMode::Normal && mode != AnimatorUpdateMode::UnscaledTime) {
        ar.context().PushField("_updateMode");
        ar.context().Error("unknown update mode; kept " + std::to_string(static_cast<int>(_updateMode)));
        ar.context().PopField();
    } else {
        SetUpdateMode(mode);
    }
    if (!SetSpeed(speed)) {
        ar.context().PushField("_speed");
        ar.context().Error("must be 0 or more");
        ar.context().PopField();
    }
}

}  // namespace engine
