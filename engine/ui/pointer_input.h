// The pointer input the event system reads each frame: the touches of this frame
// as the platform reports them. A mouse can be fed as a touch with a negative id.
#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine::ui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

class IPointerInput {
public:
    virtual ~IPointerInput() = default;
    // This frame's touches in the platform's order; valid until the next call.
    virtual const std::vector<Touch>& touches() const = 0;
};

// A pointer input whose touches are set by hand (tests, replays, adapters).
class ManualPointerInput final : public IPointerInput {
public:
    const std::vector<Touch>& touches() const override { return _touches; }
    void Set(std::vector<Touch> touches) { _touches = std::move(touches); }
    void Clear() { _touches.clear(); }

private:
    std::vector<Touch> _touches;
};

}  // namespace engine::ui
