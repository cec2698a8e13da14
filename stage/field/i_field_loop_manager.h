// The looping field as its owner drives it.
#pragma once

class IFieldLoopManager {
public:
    virtual ~IFieldLoopManager() = default;
    // Once per frame, after all objects have moved.
    virtual void Update(int level) = 0;
    // Sum of the warped distances; x + warpDeltaTotal is the distance run.
    virtual float warpDeltaTotal() const = 0;
};
