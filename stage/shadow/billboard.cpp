/*
 * Keeps an object turned along the line from a camera. Start stores the object's own rotation and
 * settles which camera to use, and LateUpdate repeats the turn, either freely or about the
 * vertical axis only.
 */
#include "stage/shadow/billboard.h"

#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

void Billboard::Serialize(engine::Archive& ar) {
    ar("_lookAtCameraTransform", _lookAtCameraTransform);
    ar("_enableYAxisRotation", _enableYAxisRotation);
}

void Billboard::Start() {
    // Must be read before the first LookAt overwrites it; each turn is multiplied by it, so the
    // object keeps its original tilt.
    _initialQuaternion = transform().rotation();
    // The main camera is only a fallback, looked up once. With no camera at all the object is left
    // unturned.
    if (!_lookAtCameraTransform) {
        if (engine::Camera* main = engine::Camera::Main(world())) {
            _lookAtCameraTransform = engine::Ref<engine::GameObject>(&main->gameObject());
        }
    }
    if (engine::GameObject* cam = _lookAtCameraTransform.Get()) LookAt(cam->transform());
}

void Billboard::LateUpdate() {
    if (engine::GameObject* cam = _lookAtCameraTransform.Get()) LookAt(cam->transform());
}

void Billboard::LookAt(const engine::Transform& cameraTransform) {
    if (_enableYAxisRotation) {
        LookAtYAxis(cameraTransform);
    } else {
        LookAtXYAxis(cameraTransform);
    }
}

void Billboard::LookAtXYAxis(const engine::Transform& cameraTransform) {
    // Points from the camera to the object: object z 0 and camera z -10 give +10.
    const engine::Vector3 dir = transform().position() - cameraTransform.position();
    const engine::Vector3 up = cameraTransform.rotation() * engine::Vector3::up();
    transform().SetRotation(engine::Quaternion::LookRotation(dir, up) * _initialQuaternion);
}

void Billboard::LookAtYAxis(const engine::Transform& cameraTransform) {
    const engine::Vector3 o = transform().position();
    const engine::Vector3 c = cameraTransform.position();
    // With the height difference set to zero, a higher or lower camera does not tilt the object.
    transform().SetRotation(engine::Quaternion::LookRotation({o.x - c.x, 0.0f, o.z - c.z}, engine::Vector3::up()) *
                            _initialQuaternion);
}
