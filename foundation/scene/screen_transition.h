// Draws the fade of a scene change: a full-screen image whose alpha is tweened in
// unscaled time (a time scale of 0 does not stop a fade).
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

class ScreenTransition : public engine::Component {
public:
    // Below this alpha the fade image is switched off.
    static constexpr float kHiddenAlpha = 1.0f / 255.0f;

    bool isBusy() const { return _isBusy; }
    float fadeInTime() const { return _fadeInTime; }
    float fadeOutTime() const { return _fadeOutTime; }
    // The colour now shown.
    engine::Color color() const { return _color; }
    engine::ui::Image* image() const { return _image.Get(); }

    // Drives the shown alpha from where it is to `targetAlpha` over `time` seconds,
    // in the fade colour's red, green and blue. A fade still running is replaced.
    void startFade(float targetAlpha, float time);
    void startFadeOut() { startFade(1.0f, _fadeOutTime); }
    void startFadeOut(float time) { startFade(1.0f, time); }
    void startFadeIn() { startFade(0.0f, _fadeInTime); }
    void startFadeIn(float time) { startFade(0.0f, time); }
    // Only red, green and blue are used.
    void SetFadeColor(engine::Color color) { _fadeColorRGB = color; }

    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) {
        ar("_fadeInTime", _fadeInTime);
        ar("_fadeOutTime", _fadeOutTime);
        ar("_image", _image);
        ar("_fadeColorRGB", _fadeColorRGB);
    }

private:
    void ApplyColor();
    void Finish();

    bool _isBusy = false;
    float _fadeInTime = 1.0f;
    float _fadeOutTime = 1.0f;
    engine::Ref<engine::ui::Image> _image;
    engine::Color _fadeColorRGB = engine::Color::black();
    engine::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::TweenHandle _tween;
};
