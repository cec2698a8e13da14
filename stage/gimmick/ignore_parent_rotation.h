// Holds its object's world rotation at fixed Euler angles whatever its parents
// do, once per frame after the objects have moved (LateUpdate).
#pragma once

#include "engine/core/object.h"

class IgnoreParentRotation : public engine::Component {
public:
    // Set before the object is created; the rotation is made once then.
    void SetRotation(engine::Vector3 eulerDegrees) {
        _rotation = eulerDegrees;
        _rot = engine::Quaternion::Euler(_rotation);
    }
    engine::Quaternion rot() const { return _rot; }

    void OnCreate() override { _rot = engine::Quaternion::Euler(_rotation); }
    void LateUpdate() override { transform().SetRotation(_rot); }

private:
    engine::Vector3 _rotation;
    engine::Quaternion _rot;
};
