// The endless run's speed levels and damage penalty (data asset set on the loop
// manager in the scene; the boss stage field reads one too).
#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "stage/level/stage_level.h"

namespace engine {
class Archive;
}

class FitStreetParam {
public:
    using LevelData = StageLevel::LevelData;

    struct DamagePenalty {
        // Added to the ratio 1 at the moment of damage; negative slows the player.
        float _penaltySpdRatio = -0.5f;
        // Seconds back to 1.
        float _penaltyRecoverTime = 1.0f;
        float penaltySpdRatio() const { return _penaltySpdRatio; }
        float penaltyRecoverTime() const { return _penaltyRecoverTime; }
        void Serialize(engine::Archive& ar);
    };

    const std::vector<LevelData>& levelData() const { return _levelData; }
    const engine::AnimationCurve& spdChangeCurve() const { return _spdChangeCurve; }
    const DamagePenalty& damagePenalty() const { return _damagePenalty; }

    void Serialize(engine::Archive& ar);

    std::vector<LevelData> _levelData;
    engine::AnimationCurve _spdChangeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    DamagePenalty _damagePenalty;
};
