// One loop part of the looping field, as the field manager places and drops it.
#pragma once

#include "engine/math/vector.h"

namespace engine {
class Camera;
}

class IFieldLoopParts {
public:
    virtual ~IFieldLoopParts() = default;
    // Places the part's root at position and resets what is on it.
    virtual void Relocate(engine::Vector2 position) = 0;
    // The part may be hidden: wholly out of the camera's view.
    virtual bool Deletable(const engine::Camera* camera, int curLevel) = 0;
    // Hides the part.
    virtual void Delete() = 0;
    virtual bool CanAppear(int level) const = 0;
    // Start point minus root position.
    virtual engine::Vector2 partsStartOffSet() = 0;
    virtual engine::Vector2 partsStartPos() = 0;
    virtual engine::Vector2 partsEndPos() = 0;
};
