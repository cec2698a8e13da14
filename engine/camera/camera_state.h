// What a virtual camera hands the brain each frame: a pose and a lens.
#pragma once

#include "engine/math/vector.h"

namespace engine {

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
                a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
    }
};

}  // namespace engine
