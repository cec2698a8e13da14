// The Rocket scene's two stacked cameras: the lower band (the pad) and the main
// view above it. Each camera's view volume is cut at the ratio of its viewport,
// so that the picture keeps its scale while the band slides away at launch.
#pragma once

#include <memory>

#include "engine/camera/bloom_effect.h"
#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/tween/tween.h"
#include "minigames/rocket/frustum_param.h"

class MiniGameRocketLowerCameraMove : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive& ar) {
        ar("_camera", _camera);
        ar("_disappearDuration", _disappearDuration);
        ar("_bloom", _bloom);
    }

    // Shrinks the band to nothing; the caller adds its own completion.
    engine::TweenHandle Disappear();
    // The height of the bloom's smallest blur texture for a band of height h.
    int CalcBloomTextureHeightMin(float viewportHeight) const;
    void ViewportSetter(float viewportHeight);
    engine::TweenHandle disappearTweener() const { return _disappearTweener; }

    engine::Ref<engine::Camera> _camera;
    float _disappearDuration = 0.5f;
    engine::Ref<engine::BloomEffect> _bloom;

private:
    float _defaultViewportHeight = 0.0f;
    FrustumParam _defaultFrustumParam;
    engine::TweenHandle _disappearTweener;
};

// Fits the main camera above the lower band, once per frame after everything moved.
class MiniGameRocketMainCameraAdjust : public engine::Component {
public:
    void LateUpdate() override;
    void Serialize(engine::Archive& ar) {
        ar("_camera", _camera);
        ar("_lowerCamera", _lowerCamera);
    }

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _lowerCamera;
};
