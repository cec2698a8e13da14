// An average drag speed over the last `_historyNum` samples (a ring buffer of
// distance and time); averages below `_TRUNCATE_DRAG_AVG_SPD` read as 0.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"

class MiniGameDragSpeedRecorder : public engine::Component {
public:
    struct DragHistory {
        float dragDist = 0.0f;
        float deltaTime = 0.0f;
    };

    static constexpr int _DEFAULT_DRAG_AVG_SPD_HISTORY_NUM = 60;
    static constexpr float _TRUNCATE_DRAG_AVG_SPD = 0.001f;

    void Start() override;
    void Serialize(engine::Archive& ar) { ar("_historyNum", _historyNum); }

    // The distance from the last position (0 for the first sample).
    void Record(engine::Vector2 touchPosition, float deltaTime);
    // A negative deltaTime stands for the frame time.
    void Record(float dragDist, float deltaTime);
    // Distance per second, in the caller's unit.
    float dragAvgSpd() const { return _cachedDragAvgSpd; }

    int _historyNum = _DEFAULT_DRAG_AVG_SPD_HISTORY_NUM;

private:
    void EnsureHistory();

    float _dragDistSum = 0.0f;
    float _dragTimeSum = 0.0f;
    std::vector<DragHistory> _dragHistory;
    int _capacity = 0;
    int _dragHistoryNextIdx = 0;
    float _cachedDragAvgSpd = 0.0f;
    engine::Vector2 _lastTouchPosition;
};
