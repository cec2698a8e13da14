/*
 * Keeps running sums of distance and time beside the ring of samples, so a new average needs no
 * pass over the history. A position is first turned into a distance and then takes the same path
 * as a distance given directly. The ring is set up on first use, so recording also works before
 * Start.
 */
#include "minigames/frame/mini_game_drag_speed_recorder.h"

#include <algorithm>

#include "engine/core/world.h"

void MiniGameDragSpeedRecorder::Start() { EnsureHistory(); }

void MiniGameDragSpeedRecorder::EnsureHistory() {
    if (_capacity > 0) return;
    // Fixed at first use: later changes of _historyNum have no effect. It is at least 1, or the
    // modulo in Record would divide by 0.
    _capacity = std::max(1, _historyNum);
    _dragHistory.reserve(static_cast<std::size_t>(_capacity));
}

void MiniGameDragSpeedRecorder::Record(engine::Vector2 touchPosition, float deltaTime) {
    // A time sum of 0 stands for no earlier sample, so the first position is not measured from the
    // default one.
    const float dragDist = _dragTimeSum != 0.0f ? (touchPosition - _lastTouchPosition).magnitude() : 0.0f;
    _lastTouchPosition = touchPosition;
    Record(dragDist, deltaTime);
}

void MiniGameDragSpeedRecorder::Record(float dragDist, float deltaTime) {
    EnsureHistory();
    if (deltaTime < 0.0f) deltaTime = world().clock().deltaTime();
    const DragHistory sample{dragDist, deltaTime};
    if (static_cast<int>(_dragHistory.size()) < _capacity) {
        _dragHistory.push_back(sample);
    } else {
        // Once the ring is full, the next index is also that of the oldest sample.
        DragHistory& old = _dragHistory[static_cast<std::size_t>(_dragHistoryNextIdx)];
        _dragDistSum -= old.dragDist;
        _dragTimeSum -= old.deltaTime;
        old = sample;
    }
    _dragDistSum = std::max(_dragDistSum + dragDist, 0.0f);
    _dragTimeSum = std::max(_dragTimeSum + deltaTime, 0.0f);
    if (_dragTimeSum <= 0.0f) {
        _cachedDragAvgSpd = 0.0f;
    } else {
        _cachedDragAvgSpd = _dragDistSum / _dragTimeSum;
        if (_cachedDragAvgSpd != 0.0f && _cachedDragAvgSpd < _TRUNCATE_DRAG_AVG_SPD) {
            _cachedDragAvgSpd = 0.0f;
            _dragDistSum = 0.0f;
        }
    }
    _dragHistoryNextIdx = (_dragHistoryNextIdx + 1) % _capacity;
}
