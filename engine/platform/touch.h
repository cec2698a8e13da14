// One frame's view of a finger, and the raw device events the snapshot is made from.
#pragma once

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger as reported for one frame. Positions are screen pixels, origin at the
// bottom-left corner; deltaPosition is the movement since the previous frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

// What an input source delivers: finger changes in the order they happened, the
// back key, and a request to end the run.
struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, BackKey, Quit };
    Kind kind = Kind::FingerDown;
    int finger = 0;
    Vector2 position;

    bool operator==(const InputEvent&) const = default;
};

const char* ToString(TouchPhase phase);

}  // namespace engine
