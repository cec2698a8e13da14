/*
 * Builds the matrix that takes a world position to a coordinate in the hole mask, using a hidden
 * orthographic camera on the same object, and publishes the mask as a global shader texture.
 * _orthographicSize is the master value and is copied to the camera whenever the two differ.
 * LateUpdate stores a matrix, while LPTMatrix computes a current one for its caller.
 */
#include "stage/cave/cast_projection_hole_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "foundation/symbol.h"

void CastProjectionHoleManager::Serialize(engine::Archive& ar) {
    ar("_holeTexture", _holeTexture);
    ar("_orthographicSize", _orthographicSize);
}

void CastProjectionHoleManager::OnCreate() {
    Instance();
    _texMatrix = engine::Matrix4x4::identity();
    // Maps projected coordinates from -1..1 to the 0..1 of a texture: -1 becomes 0, 0 becomes 0.5
    // and 1 becomes 1.
    _texMatrix.SetRow(0, {0.5f, 0.0f, 0.0f, 0.5f});
    _texMatrix.SetRow(1, {0.0f, 0.5f, 0.0f, 0.5f});
    _texMatrix.SetRow(2, {0.0f, 0.0f, 0.5f, 0.5f});
    _texMatrix.SetRow(3, {0.0f, 0.0f, 0.0f, 1.0f});
    // A camera only for its matrices: disabled, drawing nothing.
    engine::Camera* cam = gameObject().AddComponent<engine::Camera>();
    cam->SetEnabled(false);
    cam->SetClearFlags(engine::CameraClearFlags::Nothing);
    cam->SetCullingMask(0);
    cam->SetOrthographic(true);
    cam->SetAspect(1.0f);
    cam->SetNearClipPlane(0.0f);
    cam->SetFarClipPlane(1.0f);
    cam->SetOrthographicSize(_orthographicSize);
    _holeCamera = engine::Ref<engine::Camera>(cam);
    PublishHoleTexture();
    // Needs the camera reference set above; without it ComputeMatrix would just return the stored
    // matrix.
    UpdateMatrix();
}

void CastProjectionHoleManager::PublishHoleTexture() {
    const engine::Texture* mask =
        _holeTexture.empty() ? nullptr : engine::Resources::Load<engine::Texture>(_holeTexture);
    if (mask == nullptr) {
        engine::Log::Dev("CastProjectionHoleManager: no hole mask texture" +
                         (_holeTexture.empty() ? std::string(" set") : " at " + _holeTexture) +
                         "; \"_HoleMaskTex\" keeps its old binding");
        return;
    }
    // The loaded texture is const, so the name is set on a copy.
    engine::Texture named = *mask;
    named.SetName(_holeTexture);
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, &named);
}

void CastProjectionHoleManager::Update() {
    engine::Camera* cam = _holeCamera.Get();
    if (cam != nullptr && cam->orthographicSize() != _orthographicSize) cam->SetOrthographicSize(_orthographicSize);
}

void CastProjectionHoleManager::LateUpdate() { UpdateMatrix(); }

void CastProjectionHoleManager::UpdateMatrix() { _lptMatrix = ComputeMatrix(); }

engine::Matrix4x4 CastProjectionHoleManager::LPTMatrix() const { return ComputeMatrix(); }

engine::Matrix4x4 CastProjectionHoleManager::ComputeMatrix() const {
    engine::Camera* cam = _holeCamera.Get();
    // With the camera gone, the last stored matrix stays in use.
    if (cam == nullptr) return _lptMatrix;
    // The size may have changed since Update ran; copying it here keeps the matrix from lagging
    // behind.
    if (cam->orthographicSize() != _orthographicSize) cam->SetOrthographicSize(_orthographicSize);
    // Applied from right to left: world to camera space, then the projection, then the shift into
    // texture range. The order cannot be swapped.
    return _texMatrix * engine::Camera::GetGPUProjectionMatrix(cam->projectionMatrix()) * cam->worldToCameraMatrix();
}
