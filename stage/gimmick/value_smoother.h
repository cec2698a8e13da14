// Moving average of the last `capacity` values.
#pragma once

#include <vector>

class ValueSmoother {
public:
    // A capacity below 1 is raised to 1.
    explicit ValueSmoother(int capacity);

    // Stores the value and returns the mean of the values stored so far (at most capacity).
    float Update(float value);
    // Every slot holds `value`; the slot index and the count stay as they are.
    void Reset(float value);
    // Adds `warpDelta` to every slot, so the average shifts with a warped world.
    void Warp(float warpDelta);

    int capacity() const { return static_cast<int>(_history.size()); }
    int entryNum() const { return _entryNum; }

private:
    std::vector<float> _history;
    int _nextUpdateSlot = 0;
    int _entryNum = 0;
};
