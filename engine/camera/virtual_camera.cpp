#include "engine/camera/virtual_camera.h"

namespace engine {

void VirtualCamera::OnEnable() { _activationSerial = _NextActivation++; }

CameraState VirtualCamera::UpdateCameraState() {
    Transform& t = transform();
    if (GameObject* f = _follow.Get()) t.SetPosition(f->transform().position() + _followOffset);
    if (GameObject* l = _lookAt.Get()) {
        Vector3 dir = l->transform().position() - t.position();
        // A target at the camera's own position leaves the rotation as it is.
        if (dir.sqrMagnitude() > 0.0f) t.SetRotation(Quaternion::LookRotation(dir));
    }
    return state();
}

CameraState VirtualCamera::state() const {
    return {transform().position(), transform().rotation(), _fieldOfView};
}

}  // namespace engine
