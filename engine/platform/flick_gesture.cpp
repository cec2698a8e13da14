/*
 * Follows one finger at a time and publishes an event when it lifts after moving far enough in a
 * short time. Update records the finger's position with the time of each frame, and Finish
 * measures from the oldest sample still inside the window to the point of release. An end, a
 * cancel, a vanished finger or disabling the component all lead to Reset, which frees the gesture
 * for the next finger.
 */
#include "engine/platform/flick_gesture.h"

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr std::size_t kHistoryRoom = 32;

}  // namespace

void FlickGesture::Reset() {
    _finger = -1;
    // clear keeps the capacity, so the next finger needs no new allocation.
    _history.clear();
}

void FlickGesture::OnDisable() { Reset(); }

void FlickGesture::Update() {
    IPlatform* platform = _platform ? _platform : Platform::Current();
    if (platform == nullptr) return;
    const double now = world().clock().unscaledTime();
    // Room for a window of samples at a high frame rate, made once, before any finger.
    if (_history.capacity() == 0) _history.reserve(kHistoryRoom);
    bool seen = false;
    for (const Touch& t : platform->touches()) {
        // Tested inside the loop, so a finger can be taken up in the same frame in which another
        // ended.
        if (_finger < 0 && t.phase == TouchPhase::Began) {
            _finger = t.fingerId;
            _history.clear();
        }
        if (t.fingerId != _finger) continue;
        seen = true;
        switch (t.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                _history.push_back({now, t.position});
                break;
            case TouchPhase::Ended:
                Finish(*platform, t, now);
                break;
            case TouchPhase::Canceled:
                Reset();
                break;
        }
    }
    // The followed finger vanished without an end (input cleared).
    if (_finger >= 0 && !seen) Reset();
    // Only the window before now matters; keep one older sample as its start.
    const double windowStart = now - static_cast<double>(flickTime);
    std::size_t drop = 0;
    while (drop + 1 < _history.size() && _history[drop + 1].time <= windowStart) ++drop;
    // With now at 1.00 and flickTime 0.1, samples at 0.85, 0.89 and 0.95 lose only the first.
    if (drop > 0) _history.erase(_history.begin(), _history.begin() + static_cast<std::ptrdiff_t>(drop));
}

void FlickGesture::Finish(const IPlatform& platform, const Touch& touch, double now) {
    const double windowStart = now - static_cast<double>(flickTime);
    // If no sample lies in the window the distance stays zero.
    Vector2 from = touch.position;
    for (const Sample& s : _history) {
        if (s.time >= windowStart) {
            from = s.position;
            break;
        }
    }
    // Done before publishing, so a subscriber already sees trackedFinger() as -1.
    Reset();
    const Vector2 v = touch.position - from;
    if (v.magnitude() < minDistance) return;
    const float w = static_cast<float>(platform.screenWidth());
    const float h = static_cast<float>(platform.screenHeight());
    Flicked e;
    e.state = State::Ended;
    e.normalizedScreenPosition = {touch.position.x / w, touch.position.y / h};
    e.screenFlickVector = v;
    _onFlicked.OnNext(e);
}

}  // namespace engine
