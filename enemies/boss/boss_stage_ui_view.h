// The boss's life gauge in the stage HUD.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class StageUILifeGauge;

class BossStageUIView : public engine::Component {
public:
    // The boss's remaining-life ratio.
    void SetLifeT(float t);
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<StageUILifeGauge> _lifeGauge;
};
