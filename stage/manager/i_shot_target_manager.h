// What the stage uses of its shot-target manager. The fit-target subsystem
// installs the factory that builds it.
#pragma once

#include <functional>
#include <memory>

#include "foundation/nu/nu_math.h"

namespace engine {
class Camera;
}

class IShotTargetManager {
public:
    virtual ~IShotTargetManager() = default;
    // Refreshes the shot targets in reach of the cursor box; once per frame.
    virtual void UpdateTargetableObjects(const Nu::Math::AABB& cursorWorldBox) = 0;
    virtual int totalFitTargetNum() const = 0;
    virtual int CalcFitNum() const = 0;
};

using ShotTargetManagerFactory = std::function<std::unique_ptr<IShotTargetManager>(engine::Camera* mainCamera)>;
