// What the stage uses of its shot-target manager, a service of the run that
// the fit-target subsystem adds.
#pragma once

#include "foundation/nu/nu_math.h"

class IShotTargetManager {
public:
    virtual ~IShotTargetManager() = default;
    // Refreshes the shot targets in reach of the cursor box; once per frame.
    virtual void UpdateTargetableObjects(const Nu::Math::AABB& cursorWorldBox) = 0;
    virtual int totalFitTargetNum() const = 0;
    virtual int CalcFitNum() const = 0;
};

