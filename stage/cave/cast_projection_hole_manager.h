// The projector of the stage's hole mask: its position, forward axis and
// orthographic size define a square projection; each frame it computes the matrix
// that takes a world point to the mask's texture coordinates (0..1 across the
// square). Receivers (RecieveProjectionHole) hand it on to their renderers. When
// created it publishes its mask texture asset as the global "_HoleMaskTex".
#pragma once

#include <string>

#include "engine/camera/camera.h"
#include "engine/math/matrix4x4.h"
#include "foundation/singleton_as_component.h"

namespace engine {
class Archive;
}

class CastProjectionHoleManager : public SingletonAsComponent<CastProjectionHoleManager> {
public:
    void set_orthographicSize(float size) { _orthographicSize = size; }
    float orthographicSize() const { return _orthographicSize; }
    // World to mask texture space for the projector's pose now (the same for every drawing camera).
    engine::Matrix4x4 LPTMatrix() const;
    const std::string& holeTexture() const { return _holeTexture; }

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void Serialize(engine::Archive& ar);

private:
    void UpdateMatrix();
    void PublishHoleTexture();
    engine::Matrix4x4 ComputeMatrix() const;

    std::string _holeTexture;
    float _orthographicSize = 1.0f;
    engine::Ref<engine::Camera> _holeCamera;
    engine::Matrix4x4 _texMatrix;
    engine::Matrix4x4 _lptMatrix = engine::Matrix4x4::identity();
};
