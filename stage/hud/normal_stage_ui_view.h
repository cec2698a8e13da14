// The normal-stage panel of the HUD: the goal-progress gauge and its icon.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine {
class Archive;
}

class StageUIAnimationController;

class NormalStageUIView : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar);

    // t is clamped to 0..1.
    void SetGoalT(float t);
    StageUIAnimationController* uiAnmController();

private:
    engine::Ref<engine::ui::Image> _goalGauge;
    engine::Ref<engine::ui::Image> _iconImage;
    float _iconPosMinX = 0.0f;
    float _iconPosMaxX = 0.0f;
    float _gaugeTMin = 0.0f;
    float _gaugeTMax = 1.0f;
    engine::Ref<StageUIAnimationController> _anmController;  // same object
};
