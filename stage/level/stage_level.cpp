/*
 * Turns distance run into run and jump speed ratios. The constructor fixes the table and its end
 * ratios, Update moves the level on and blends towards the next one, and spdLevelT reads the
 * result.
 */
#include "stage/level/stage_level.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/serialization.h"

void StageLevel::LevelData::Serialize(engine::Archive& ar) {
    ar("_levelStartDist", levelStartDist);
    ar("_runSpdRatio", runSpdRatio);
    ar("_jumpSpdRatio", jumpSpdRatio);
}

StageLevel::StageLevel(std::vector<LevelData> levelData, engine::AnimationCurve spdChangeCurve)
    : _levelData(std::move(levelData)), _spdChangeCurve(std::move(spdChangeCurve)) {
    // Guarantees at least one level, which front(), back() and Update's indexing rely on.
    if (_levelData.empty()) {
        engine::Log::Dev("StageLevel: empty level table; one level with ratios 1 is used");
        _levelData.push_back(LevelData{});
    }
    _runMoveSpdRatio = _levelData.front().runSpdRatio;
    _jumpMoveSpdRatio = _levelData.front().jumpSpdRatio;
    _minLevelRunMoveSpdRatio = _levelData.front().runSpdRatio;
    _maxLevelRunMoveSpdRatio = _levelData.back().runSpdRatio;
}

void StageLevel::Update(float totalMoveDist) {
    const int count = static_cast<int>(_levelData.size());
    // A loop, so one long step can pass several levels; it relies on ascending start distances.
    while (_curLevel + 1 < count && totalMoveDist >= _levelData[static_cast<size_t>(_curLevel) + 1].levelStartDist) {
        ++_curLevel;
    }
    const LevelData& cur = _levelData[static_cast<size_t>(_curLevel)];
    if (_curLevel + 1 >= count) {
        _runMoveSpdRatio = cur.runSpdRatio;
        _jumpMoveSpdRatio = cur.jumpSpdRatio;
        return;
    }
    const LevelData& next = _levelData[static_cast<size_t>(_curLevel) + 1];
    const float span = next.levelStartDist - cur.levelStartDist;
    // Levels starting at 0 and 100 with ratios 1 and 1.5: at 50, x is 0.5, and a linear curve
    // gives 1.25. Equal starts would divide by zero, hence the check.
    const float x = span > 0.0f ? (totalMoveDist - cur.levelStartDist) / span : 1.0f;
    const float a = std::clamp(_spdChangeCurve.Evaluate(x), 0.0f, 1.0f);
    _runMoveSpdRatio = cur.runSpdRatio + (next.runSpdRatio - cur.runSpdRatio) * a;
    _jumpMoveSpdRatio = cur.jumpSpdRatio + (next.jumpSpdRatio - cur.jumpSpdRatio) * a;
}

float StageLevel::spdLevelT() const {
    const float range = _maxLevelRunMoveSpdRatio - _minLevelRunMoveSpdRatio;
    // Avoids 0/0 when both ends match.
    if (range == 0.0f) return 1.0f;
    return (_runMoveSpdRatio - _minLevelRunMoveSpdRatio) / range;
}
