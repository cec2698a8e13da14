// Keeps an object turned toward a camera (the main camera unless set), fully or
// about the vertical axis only; the object's start rotation is kept on top.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}

class Billboard : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;
    void Serialize(engine::Archive& ar);

    void LookAt(const engine::Transform& cameraTransform);
    void SetLookAtCamera(engine::GameObject* camera) { _lookAtCameraTransform = engine::Ref<engine::GameObject>(camera); }
    void SetYAxisRotation(bool yAxisOnly) { _enableYAxisRotation = yAxisOnly; }

private:
    void LookAtXYAxis(const engine::Transform& cameraTransform);
    void LookAtYAxis(const engine::Transform& cameraTransform);

    engine::Ref<engine::GameObject> _lookAtCameraTransform;
    bool _enableYAxisRotation = false;
    engine::Quaternion _initialQuaternion;
};
