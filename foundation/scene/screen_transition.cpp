/*
 * Fades by tweening the alpha of `_color`, which Update copies to the image while a fade is busy;
 * Finish applies the last value and clears the busy flag.
 */
#include "foundation/scene/screen_transition.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

void ScreenTransition::startFade(float targetAlpha, float time) {
    // Two live tweens would both write `_color.a`.
    if (_tween.isActive()) _tween.Kill();
    _isBusy = true;
    // An earlier fade-in may have switched the image off.
    if (engine::ui::Image* img = _image.Get()) img->SetEnabled(true);
    _color.r = _fadeColorRGB.r;
    _color.g = _fadeColorRGB.g;
    _color.b = _fadeColorRGB.b;
    ApplyColor();
    _tween = engine::TweenManager::Of(world())
                 .To([this] { return _color.a; }, [this](float a) { _color.a = a; }, targetAlpha,
                     time < 0.0f ? 0.0f : time)
                 .SetUnscaled()
                 .SetLink(&gameObject())
                 .OnComplete([this] { Finish(); });
}

void ScreenTransition::Update() {
    if (_isBusy) ApplyColor();
}

void ScreenTransition::OnDestroy() {
    if (_tween.isActive()) _tween.Kill();
}

void ScreenTransition::ApplyColor() {
    if (engine::ui::Image* img = _image.Get()) img->SetColor(_color);
}

void ScreenTransition::Finish() {
    _isBusy = false;
    engine::ui::Image* img = _image.Get();
    if (img == nullptr) return;
    img->SetColor(_color);
    // The limit is 1/255, about 0.004, so a fade to 0 hides the image and a fade to 1 leaves it
    // covering the screen.
    if (img->color().a < kHiddenAlpha) img->SetEnabled(false);
}
