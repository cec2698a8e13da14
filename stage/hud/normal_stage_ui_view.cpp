/*
 * Maps one progress value onto both a gauge's fill and an icon's x position, so the two move
 * together. Start looks up the animation controller once and puts both at zero progress.
 */
#include "stage/hud/normal_stage_ui_view.h"

#include <algorithm>

#include "engine/core/serialization.h"
#include "engine/ui/rect_transform.h"
#include "stage/hud/stage_ui_animation_controller.h"

void NormalStageUIView::Serialize(engine::Archive& ar) {
    ar("_goalGauge", _goalGauge);
    ar("_iconImage", _iconImage);
    ar("_iconPosMinX", _iconPosMinX);
    ar("_iconPosMaxX", _iconPosMaxX);
    ar("_gaugeTMin", _gaugeTMin);
    ar("_gaugeTMax", _gaugeTMax);
}

void NormalStageUIView::Start() {
    uiAnmController();
    SetGoalT(0.0f);
}

StageUIAnimationController* NormalStageUIView::uiAnmController() {
    if (!_anmController) _anmController = engine::Ref<StageUIAnimationController>(GetComponent<StageUIAnimationController>());
    return _anmController.Get();
}

void NormalStageUIView::SetGoalT(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The fill runs between its own limits, not 0 to 1: with 0.03 and 0.97, t = 0.5 gives 0.5 and
    // t = 1 gives 0.97.
    if (engine::ui::Image* gauge = _goalGauge.Get()) gauge->SetFillAmount(_gaugeTMin + (_gaugeTMax - _gaugeTMin) * t);
    if (engine::ui::Image* icon = _iconImage.Get()) {
        if (auto* rect = icon->GetComponent<engine::ui::RectTransform>()) {
            // The position is read first so that y stays as it was.
            engine::Vector2 p = rect->anchoredPosition();
            p.x = _iconPosMinX + (_iconPosMaxX - _iconPosMinX) * t;
            rect->SetAnchoredPosition(p);
        }
    }
}
