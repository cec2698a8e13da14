/*
 * Plays the life bar as two independent sequences: one fades the group in, holds it and fades it
 * out, while the other waits and then drains the fill. StartDisp stops whatever an earlier showing
 * left running, resets alpha and fill, builds both and finally moves the bar under its attach
 * point. The end of the fade deactivates the object, and OnDisable then kills both sequences.
 */
#include "enemies/base/enemy_life_bar.h"

#include "engine/core/serialization.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

void EnemyLifeBar::Serialize(engine::Archive& ar) {
    ar("_gauge", _gauge);
    ar("_canvasGroup", _canvasGroup);
    ar("_appearDuration", _appearDuration);
    ar("_dispDuration", _dispDuration);
    ar("_exitDuration", _exitDuration);
    ar("_barAnmStartWait", _barAnmStartWait);
    ar("_barAnmDuration", _barAnmDuration);
}

void EnemyLifeBar::KillSequences() {
    if (_canvasGroupAnmSeq.isActive()) _canvasGroupAnmSeq.Kill();
    if (_gaugeAnmSeq.isActive()) _gaugeAnmSeq.Kill();
    _canvasGroupAnmSeq = {};
    _gaugeAnmSeq = {};
}

void EnemyLifeBar::OnDisable() { KillSequences(); }

void EnemyLifeBar::StartDisp(engine::Transform* attachTrg, float ratio) {
    KillSequences();
    engine::TweenManager& tm = engine::TweenManager::Of(world());
    engine::Ref<engine::ui::CanvasGroup> group = _canvasGroup;
    engine::Ref<engine::ui::Image> gauge = _gauge;
    // The closures hold Refs and test them on each call, so a tween step after the group or image
    // is gone does nothing.
    auto getAlpha = [group] { return group ? group.Get()->alpha() : 0.0f; };
    auto setAlpha = [group](float a) {
        if (engine::ui::CanvasGroup* g = group.Get()) g->SetAlpha(a);
    };
    auto getFill = [gauge] { return gauge ? gauge.Get()->fillAmount() : 0.0f; };
    auto setFill = [gauge](float f) {
        if (engine::ui::Image* i = gauge.Get()) i->SetFillAmount(f);
    };
    // Start values are written at once as well, so the bar never shows a stale frame.
    setAlpha(0.0f);
    setFill(1.0f);

    engine::Ref<engine::GameObject> self(&gameObject());
    _canvasGroupAnmSeq = tm.CreateSequence();
    _canvasGroupAnmSeq.OnStart([setAlpha] { setAlpha(0.0f); });
    _canvasGroupAnmSeq.Append(tm.To(getAlpha, setAlpha, 1.0f, _appearDuration));
    _canvasGroupAnmSeq.AppendInterval(_dispDuration);
    _canvasGroupAnmSeq.Append(tm.To(getAlpha, setAlpha, 0.0f, _exitDuration));
    // The fade decides how long the bar lives. With the default durations it ends after 0.2 + 1.0
    // + 0.2 = 1.4 s, well past the drain's 0.2 + 0.3 = 0.5 s; a longer drain would be cut off
    // here.
    _canvasGroupAnmSeq.OnComplete([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });

    _gaugeAnmSeq = tm.CreateSequence();
    _gaugeAnmSeq.OnStart([setFill] { setFill(1.0f); });
    _gaugeAnmSeq.AppendInterval(_barAnmStartWait);
    _gaugeAnmSeq.Append(tm.To(getFill, setFill, ratio, _barAnmDuration));

    if (attachTrg != nullptr) {
        // Cancels the target's world depth: for z = 2 the local z is -3, which puts the bar at
        // world z -1 under an unrotated, unscaled target.
        const float z = attachTrg->position().z;
        transform().SetParent(attachTrg, true);
        transform().SetLocalPosition(engine::Vector3{0.0f, 0.0f, -1.0f - z});
    }
}
