/*
 * Averages a ring of samples, with Update writing one slot per call and Reset and Warp rewriting
 * the slots in place.
 */
#include "stage/gimmick/value_smoother.h"

ValueSmoother::ValueSmoother(int capacity)
    : _history(static_cast<std::size_t>(capacity < 1 ? 1 : capacity), 0.0f) {}

float ValueSmoother::Update(float value) {
    _history[static_cast<std::size_t>(_nextUpdateSlot)] = value;
    _nextUpdateSlot = (_nextUpdateSlot + 1) % capacity();
    if (_entryNum < capacity()) ++_entryNum;
    float sum = 0.0f;
    // Slots fill from index 0, so the first _entryNum are the valid ones: with capacity 3, storing
    // 3 then 6 returns 4.5.
    for (int i = 0; i < _entryNum; ++i) sum += _history[static_cast<std::size_t>(i)];
    return sum / static_cast<float>(_entryNum);
}

void ValueSmoother::Reset(float value) {
    for (float& v : _history) v = value;
}

void ValueSmoother::Warp(float warpDelta) {
    for (float& v : _history) v += warpDelta;
}
