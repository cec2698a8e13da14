/*
 * Keeps the set of fingers that are down and derives the touch list of the current frame from it.
 * BeginFrame must run before the frame's events: it rebuilds the list from the held fingers and
 * fixes the positions that movement is measured from. Apply then routes each event to Down, MoveTo
 * or Lift, which update the held finger and its list entry together. Fingers suppressed while
 * multi-touch is off wait in _ignored until they lift, and an id is never both held and ignored.
 */
#include "engine/platform/touch_snapshot.h"

#include <algorithm>

namespace engine {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

void TouchSnapshot::BeginFrame() {
    _touches.clear();
    // Drops all but the oldest finger when multi-touch has been switched off. With 5 and 6 held, 5
    // stays and 6 becomes ignored, so later moves of 6 have no effect and its lift frees the id.
    if (!_multiTouch && _held.size() > 1) {
        for (std::size_t i = 1; i < _held.size(); ++i) _ignored.push_back(_held[i].fingerId);
        _held.resize(1);
    }
    for (Held& h : _held) {
        // Movement in this frame is measured from here, however many move events follow.
        h.framePosition = h.position;
        _touches.push_back({h.fingerId, h.position, Vector2::zero(), TouchPhase::Stationary});
    }
}

// Ids still physically down are forgotten too, so their later moves and lifts find no entry and do
// nothing.
void TouchSnapshot::Clear() {
    _held.clear();
    _ignored.clear();
    _touches.clear();
}

void TouchSnapshot::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::FingerDown: Down(e.finger, e.position); break;
        case InputEvent::Kind::FingerMove: MoveTo(e.finger, e.position); break;
        case InputEvent::Kind::FingerUp: Lift(e.finger, e.position, TouchPhase::Ended); break;
        case InputEvent::Kind::FingerCancel: Lift(e.finger, e.position, TouchPhase::Canceled); break;
        case InputEvent::Kind::BackKey:
        case InputEvent::Kind::Quit: break;
    }
}

int TouchSnapshot::FindHeld(int fingerId) const {
    for (std::size_t i = 0; i < _held.size(); ++i) {
        if (_held[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

// The latest entry of this frame for a finger that is still down.
int TouchSnapshot::FindLiveTouch(int fingerId) const {
    // Searches backwards because an id can occur more than once in a frame. After down, up and
    // down again the list holds Began, Ended, Began, and only the last entry may still change. If
    // the newest entry has ended, the finger has no live one.
    for (std::size_t i = _touches.size(); i-- > 0;) {
        const Touch& t = _touches[i];
        if (t.fingerId != fingerId) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return -1;
        return static_cast<int>(i);
    }
    return -1;
}

bool TouchSnapshot::IsIgnored(int fingerId) const {
    return std::find(_ignored.begin(), _ignored.end(), fingerId) != _ignored.end();
}

void TouchSnapshot::Down(int fingerId, Vector2 position) {
    if (IsIgnored(fingerId)) return;
    if (FindHeld(fingerId) >= 0) {
        // A repeated down for a held finger is a move.
        MoveTo(fingerId, position);
        return;
    }
    // The id is remembered so that the finger stays unreported even if the first one lifts before
    // it.
    if (!_multiTouch && !_held.empty()) {
        _ignored.push_back(fingerId);
        return;
    }
    _held.push_back({fingerId, position, position});
    _touches.push_back({fingerId, position, Vector2::zero(), TouchPhase::Began});
}

// Updates the finger's single entry in place, so several moves in one frame never add entries.
void TouchSnapshot::MoveTo(int fingerId, Vector2 position) {
    int h = FindHeld(fingerId);
    int t = FindLiveTouch(fingerId);
    if (h < 0 || t < 0) return;
    Held& held = _held[static_cast<std::size_t>(h)];
    Touch& touch = _touches[static_cast<std::size_t>(t)];
    held.position = position;
    touch.position = position;
    if (touch.phase == TouchPhase::Began) return;  // a new finger reports where it is now
    // The delta is taken from the frame's start and not summed up. From (10, 20), moves to (15,
    // 20) and (18, 25) give (8, 5), and a return to the start makes the finger Stationary again.
    touch.deltaPosition = position - held.framePosition;
    touch.phase = touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
}

void TouchSnapshot::Lift(int fingerId, Vector2 position, TouchPhase phase) {
    // An ignored finger was never reported, so its lift only frees the id; its next down is
    // treated as new.
    auto ignored = std::find(_ignored.begin(), _ignored.end(), fingerId);
    if (ignored != _ignored.end()) {
        _ignored.erase(ignored);
        return;
    }
    int h = FindHeld(fingerId);
    int t = FindLiveTouch(fingerId);
    if (h < 0 || t < 0) return;
    // Copied before the held entry is erased below. For a finger that went down in this frame it
    // is the down position: down at (5, 5), moved to (6, 6) and up at (7, 7) gives Began at (6,
    // 6), then an end with delta (2, 2).
    const Vector2 from = _held[static_cast<std::size_t>(h)].framePosition;
    Touch& touch = _touches[static_cast<std::size_t>(t)];
    if (touch.phase == TouchPhase::Began) {
        // Down and up in one frame: the Began entry stays, the end follows it.
        _touches.push_back({fingerId, position, position - from, phase});
    } else {
        touch.position = position;
        touch.deltaPosition = position - from;
        touch.phase = phase;
    }
    // The finger leaves the held list at once, but its final entry stays in the touch list until
    // the next BeginFrame.
    _held.erase(_held.begin() + h);
}

}  // namespace engine
