/*
 * Animates two overlapping fills with separate tweens that share one target. Each new ratio stops
 * both tweens, lines the difference bar up with the main bar and starts again from there, so
 * changes may arrive mid-animation.
 */
#include "stage/hud/stage_ui_life_gauge.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

void StageUILifeGauge::Serialize(engine::Archive& ar) {
    ar("_gaugeImage", _gaugeImage);
    ar("_diffGaugeImage", _diffGaugeImage);
    ar("_barDiffColor", _barDiffColor);
    ar("_gaugeAnmTime", _gaugeAnmTime);
    ar("_diffDispTime", _diffDispTime);
    ar("_diffDeleteTime", _diffDeleteTime);
}

void StageUILifeGauge::Start() { FillBoth(1.0f); }

void StageUILifeGauge::FillBoth(float f) {
    if (engine::ui::Image* g = _gaugeImage.Get()) g->SetFillAmount(f);
    if (engine::ui::Image* d = _diffGaugeImage.Get()) d->SetFillAmount(f);
}

float StageUILifeGauge::gaugeFill() const {
    const engine::ui::Image* g = _gaugeImage.Get();
    return g != nullptr ? g->fillAmount() : 0.0f;
}

float StageUILifeGauge::diffGaugeFill() const {
    const engine::ui::Image* d = _diffGaugeImage.Get();
    return d != nullptr ? d->fillAmount() : 0.0f;
}

void StageUILifeGauge::SetLifeT(float t) {
    // Tweens still running would go on writing to the same images as the new ones.
    if (_gaugeTween.isActive()) _gaugeTween.Kill();
    if (_diffGaugeTween.isActive()) _diffGaugeTween.Kill();
    // The fill on screen is the reference, not the last target: at 0.3 on the way down to 0.25, a
    // new ratio of 0.4 counts as a rise.
    const float f = gaugeFill();
    if (engine::ui::Image* d = _diffGaugeImage.Get()) d->SetFillAmount(f);
    if (engine::Animator* a = _barDiffColor.Get()) a->SetTrigger(t >= f ? "cure" : "damage");

    engine::TweenManager& tweens = engine::TweenManager::Of(world());
    if (engine::ui::Image* g = _gaugeImage.Get()) {
        // The callbacks hold a Ref and check it on each use, so the tween does nothing once the
        // image is gone.
        engine::Ref<engine::ui::Image> ref(g);
        _gaugeTween = tweens.To([ref] { const auto* i = ref.Get(); return i != nullptr ? i->fillAmount() : 0.0f; },
                                [ref](float v) { if (auto* i = ref.Get()) i->SetFillAmount(v); }, t, _gaugeAnmTime);
        _gaugeTween.SetTarget(g);
    }
    if (engine::ui::Image* d = _diffGaugeImage.Get()) {
        engine::Ref<engine::ui::Image> ref(d);
        _diffGaugeTween =
            tweens.To([ref] { const auto* i = ref.Get(); return i != nullptr ? i->fillAmount() : 0.0f; },
                      [ref](float v) { if (auto* i = ref.Get()) i->SetFillAmount(v); }, t, _diffDeleteTime);
        // With the defaults the difference bar waits 0.5 s and arrives after 0.75 s.
        _diffGaugeTween.SetDelay(_diffDispTime).SetTarget(d);
    }
}
