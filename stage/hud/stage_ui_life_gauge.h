// The life gauge: the bar tweens to the new ratio while a difference bar holds the
// old fill for a moment and then follows; its colour animator gets "cure" for a
// rise (or no change) and "damage" for a fall.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine {
class Archive;
}

class StageUILifeGauge : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar);

    // Animates the gauge to t (0..1).
    void SetLifeT(float t);

    float gaugeFill() const;
    float diffGaugeFill() const;

private:
    void FillBoth(float f);

    engine::Ref<engine::ui::Image> _gaugeImage;
    engine::Ref<engine::ui::Image> _diffGaugeImage;
    engine::Ref<engine::Animator> _barDiffColor;
    float _gaugeAnmTime = 0.25f;
    float _diffDispTime = 0.5f;
    float _diffDeleteTime = 0.25f;
    engine::TweenHandle _gaugeTween;
    engine::TweenHandle _diffGaugeTween;
};
