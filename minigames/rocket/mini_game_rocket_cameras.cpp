/*
 * Slides the lower camera's band out of the screen and fits the main camera into the space above
 * it. The lower camera's tween shrinks its viewport height and cuts its view volume to match; the
 * main camera reads that height in each LateUpdate, so the two are linked only through the lower
 * camera's rectangle.
 */
#include "minigames/rocket/mini_game_rocket_cameras.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/camera/screen_size.h"
#include "engine/math/mathf.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"

void MiniGameRocketLowerCameraMove::OnCreate() {
    if (const engine::Camera* c = _camera.Get()) _defaultViewportHeight = c->rect().height;
}

engine::TweenHandle MiniGameRocketLowerCameraMove::Disappear() {
    engine::Camera* c = _camera.Get();
    // The empty handle tells the caller that no tween runs and no completion will come.
    if (c == nullptr) return {};
    // Taken before the first shrink, because ViewportSetter cuts from this volume at each step;
    // cutting the already cut one would add up.
    _defaultFrustumParam = FrustumParam(*c);
    const float from = c->rect().height;
    auto height = std::make_shared<float>(from);
    _disappearTweener = engine::TweenManager::Of(world())
                            .To([height]() { return *height; },
                                [this, height](float h) {
                                    *height = h;
                                    ViewportSetter(h);
                                },
                                0.0f, _disappearDuration)
                            .SetEase(engine::Ease::OutQuad)
                            .SetLink(&gameObject());
    return _disappearTweener;
}

// Integer division makes small bands reach 0. A 1920 pixel screen and a band of 0.25 give 480;
// with a reduction of 2 that is 480 / 8 = 60, and three iterations halve it twice to 15.
int MiniGameRocketLowerCameraMove::CalcBloomTextureHeightMin(float viewportHeight) const {
    const engine::BloomEffect* bloom = _bloom.Get();
    const int reduce = bloom != nullptr && bloom->bloomReduceResolution != 0 ? bloom->bloomReduceResolution : 1;
    const int iterations = bloom != nullptr ? bloom->blurIterations : 1;
    int h = static_cast<int>(std::floor(static_cast<float>(engine::ScreenSize::height()) * viewportHeight));
    h /= reduce * 4;
    for (int i = 1; i < iterations; ++i) h /= 2;
    return h;
}

void MiniGameRocketLowerCameraMove::ViewportSetter(float viewportHeight) {
    engine::Camera* c = _camera.Get();
    if (c == nullptr) return;
    // Switches the camera off while the band still has some height, before its bloom would need a
    // texture of no height.
    if (CalcBloomTextureHeightMin(viewportHeight) <= 0) {
        c->SetRect({0.0f, 0.0f, 1.0f, 0.0f});
        c->gameObject().SetActive(false);
        return;
    }
    FrustumParam v = _defaultFrustumParam;
    const float k = _defaultViewportHeight != 0.0f ? viewportHeight / _defaultViewportHeight : 0.0f;
    // Moves the bottom towards the top: with t = 1, b = -1 and half the height left, b becomes 0,
    // so the upper half stays at its old scale.
    v.b = engine::Mathf::LerpUnclamped(v.t, v.b, k);
    c->SetRect({0.0f, 0.0f, 1.0f, viewportHeight});
    c->SetProjectionMatrix(v.CalcMatrix());
}

void MiniGameRocketMainCameraAdjust::LateUpdate() {
    engine::Camera* c = _camera.Get();
    if (c == nullptr) return;
    c->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
    // Rectangle and projection must both be back at their full state before FrustumParam reads
    // them, or last frame's cut would be cut again.
    c->ResetProjectionMatrix();
    const engine::Camera* lower = _lowerCamera.Get();
    const float h = lower != nullptr ? lower->rect().height : 0.0f;
    FrustumParam v(*c);
    v.b = engine::Mathf::LerpUnclamped(v.b, v.t, h);
    c->SetProjectionMatrix(v.CalcMatrix());
    // One and a half pixels, by which the view reaches down into the band so that no gap shows
    // between them. The height grows by 2.25 pixels, which leaves the top edge 0.75 pixel above
    // the screen.
    const float px = 1.0f / static_cast<float>(std::max(1, engine::ScreenSize::height())) * 1.5f;
    c->SetRect({0.0f, h - px, 1.0f, 1.0f - h + px * 1.5f});
}
