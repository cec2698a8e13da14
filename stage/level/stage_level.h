// The speed level of a run by the distance run, over an ascending table of levels:
// the level only goes up, and the run and jump ratios blend from one level to the
// next along the speed-change curve across the level's stretch.
#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {
class Archive;
}

class StageLevel {
public:
    // One level of the table (the endless run's and the boss field's level records).
    struct LevelData {
        float levelStartDist = 0.0f;
        float runSpdRatio = 1.0f;
        float jumpSpdRatio = 1.0f;
        void Serialize(engine::Archive& ar);
    };

    // An empty table is treated as one level with ratios 1 (and logged).
    StageLevel(std::vector<LevelData> levelData, engine::AnimationCurve spdChangeCurve);

    // Per-frame update with the total distance run.
    void Update(float totalMoveDist);

    int curLevel() const { return _curLevel; }
    int maxLevel() const { return static_cast<int>(_levelData.size()) - 1; }
    float runMoveSpdRatio() const { return _runMoveSpdRatio; }
    float jumpMoveSpdRatio() const { return _jumpMoveSpdRatio; }
    // Where the run ratio stands between the first and the last level's, 0..1; a
    // table whose first and last run ratios are equal is always at its top: 1.
    float spdLevelT() const;

private:
    int _curLevel = 0;
    std::vector<LevelData> _levelData;
    engine::AnimationCurve _spdChangeCurve;
    float _runMoveSpdRatio = 1.0f;
    float _jumpMoveSpdRatio = 1.0f;
    float _maxLevelRunMoveSpdRatio = 1.0f;
    float _minLevelRunMoveSpdRatio = 1.0f;
};
