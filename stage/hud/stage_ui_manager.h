// The HUD root (the object tagged "UIController" in the scene StageUI): the common
// controls, one stage-type panel, the start text and the whole HUD's alpha.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "stage/hud/normal_stage_ui_view.h"
#include "stage/hud/stage_ui_controller.h"

class StageUIManager : public engine::Component {
public:
    static constexpr const char* TAG = "UIController";

    enum class StageType : int { Normal = 0, FitStreet = 1, Boss = 2 };

    void Start() override;
    void Serialize(engine::Archive& ar);

    // Shows the type's panel only (unknown values: the normal one) and plays
    // "StageType_Regular" (Normal and unknown values), "StageType_Fit" or "StageType_Boss".
    void Initialize(StageType type);
    void ShowStartText();
    // Fades the whole HUD to alpha 0 over fadeOutDuration().
    engine::TweenHandle Disappear();

    StageUIController* commonUI() const { return _commonUI.Get(); }
    NormalStageUIView* normalStageUI() const { return _normalStageUI.Get(); }
    // The endless-run and boss panels' objects; their views live with those subsystems.
    engine::GameObject* fitStreetUI() const { return _fitStreetUI.Get(); }
    engine::GameObject* bossStageUI() const { return _bossStageUI.Get(); }
    engine::ui::Canvas* canvas() const { return _canvas.Get(); }
    engine::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }
    float fadeOutDuration() const { return _fadeOutDuration; }
    engine::GameObject* startText() const { return _startText.Get(); }

    static const char* StageTypeStateName(StageType type);

private:
    engine::Ref<StageUIController> _commonUI;
    engine::Ref<engine::GameObject> _fitStreetUI;
    engine::Ref<NormalStageUIView> _normalStageUI;
    engine::Ref<engine::GameObject> _bossStageUI;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _fadeOutDuration = 0.5f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _startText;
};
