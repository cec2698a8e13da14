/*
 * Hands lens settings from one camera reference to another, once per frame.
 */
#include "stage/camera/game_camera_param_sync.h"

#include "engine/core/serialization.h"

void GameCameraParamSync::Serialize(engine::Archive& ar) {
    ar("_syncSrc", _syncSrc);
    ar("_syncDst", _syncDst);
}

// Running in LateUpdate picks up lens changes made in the same frame's Update calls.
void GameCameraParamSync::LateUpdate() {
    const engine::Camera* src = _syncSrc.Get();
    engine::Camera* dst = _syncDst.Get();
    if (src == nullptr || dst == nullptr) return;
    dst->SetFieldOfView(src->fieldOfView());
    dst->SetFarClipPlane(src->farClipPlane());
    dst->SetNearClipPlane(src->nearClipPlane());
}
