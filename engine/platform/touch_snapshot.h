// Builds each frame's touch list from device events.
//
// Fingers are listed in device order: the fingers still down in the order they
// went down, then the ones that went down this frame. A held finger with no event
// this frame is Stationary. A finger that goes down and up within one frame gives
// two entries with its id, Began then Ended. With multi-touch off only the first
// finger down is reported; fingers that go down while it is held are ignored until
// they lift, even when the first one lifts before them.
#pragma once

#include <vector>

#include "engine/platform/touch.h"

namespace engine {

class TouchSnapshot {
public:
    // Starts a frame: ended fingers are gone, held fingers become Stationary.
    void BeginFrame();
    // Applies one finger event of this frame; other kinds are ignored.
    void Apply(const InputEvent& event);
    // Forgets every finger (lost focus, input switched off) without reporting them.
    void Clear();

    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // Fingers down now, as reported.
    int heldCount() const { return static_cast<int>(_held.size()); }

    bool multiTouchEnabled() const { return _multiTouch; }
    // Takes effect at the next frame; switching off keeps only the oldest finger.
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

private:
    struct Held {
        int fingerId;
        Vector2 position;       // latest
        Vector2 framePosition;  // at the start of this frame
    };
    int FindHeld(int fingerId) const;
    int FindLiveTouch(int fingerId) const;
    bool IsIgnored(int fingerId) const;
    void Down(int fingerId, Vector2 position);
    void MoveTo(int fingerId, Vector2 position);
    void Lift(int fingerId, Vector2 position, TouchPhase phase);

    std::vector<Held> _held;
    std::vector<int> _ignored;
    std::vector<Touch> _touches;
    bool _multiTouch = true;
};

}  // namespace engine
