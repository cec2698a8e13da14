/*
 * Writes the endless run's values into HUD labels, a gauge and a speed-up animation. Each target
 * is optional: a setter checks its reference and skips what isn't there, so a partly wired HUD
 * still works.
 */
#include "stage/field/fit_street_ui_view.h"

#include <cmath>

#include "engine/core/serialization.h"
#include "engine/ui/number_format.h"

void FitStreetUIView::Serialize(engine::Archive& ar) {
    ar("_curDistanceText", _curDistanceText);
    ar("_mokuhyouText", _mokuhyouText);
    ar("_speedGauge", _speedGauge);
    ar("_speedUpAnm", _speedUpAnm);
    ar("_speedUpText", _speedUpText);
}

void FitStreetUIView::SetLabels(engine::ui::Text* curDistance, engine::ui::Text* mokuhyou, engine::ui::Text* speedUp) {
    _curDistanceText = engine::Ref<engine::ui::Text>(curDistance);
    _mokuhyouText = engine::Ref<engine::ui::Text>(mokuhyou);
    _speedUpText = engine::Ref<engine::ui::Text>(speedUp);
}

std::string FitStreetUIView::FormatDistance(float distance) {
    // Truncating first keeps the formatter from rounding up: 12.7 becomes 12 and shows as 0012.
    const long long whole = static_cast<long long>(std::trunc(distance));
    return engine::ui::Format("{0:0000}", whole);
}

void FitStreetUIView::SetCurDistance(float distance) {
    if (engine::ui::Text* t = _curDistanceText.Get()) t->SetText(FormatDistance(distance));
}

void FitStreetUIView::SetMokuhyouScore(int score) {
    if (engine::ui::Text* t = _mokuhyouText.Get()) t->SetText(std::to_string(score));
}

void FitStreetUIView::SetSpdLevelT(float t) {
    if (engine::ui::Image* g = _speedGauge.Get()) g->SetFillAmount(t);
}

void FitStreetUIView::ShowSpeedLevelUpAnm(int speed) {
    if (engine::Animator* a = _speedUpAnm.Get()) {
        // Restarts the state from time 0, so a speed-up during a running animation plays from the
        // beginning.
        a->Play(kSpeedUpState, 0, 0.0f);
        a->SetTrigger(SpeedTypeTrigger(speed));
        a->SetTrigger(kTriggerOn);
    }
    // Kept outside the animator check, so the number is shown even without an animation.
    if (engine::ui::Text* t = _speedUpText.Get()) t->SetText(std::to_string(speed));
}
