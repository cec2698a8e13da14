// Recognises a flick: a finger that travels at least minDistance pixels within
// the last flickTime seconds (unscaled) before it lifts. One finger at a time:
// the first that goes down while none is followed. A cancelled finger flicks
// nothing.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine {

class Archive;

class FlickGesture : public Component {
public:
    enum class State { Possible, Ended };

    struct Flicked {
        State state = State::Ended;
        Vector2 normalizedScreenPosition;  // where the finger lifted, 0..1 of the screen
        Vector2 screenFlickVector;         // pixels travelled within flickTime
    };

    // Scene data.
    float minDistance = 100.0f;  // pixels
    float flickTime = 0.1f;      // seconds

    // The platform read each frame; nullptr: Platform::Current().
    void SetPlatform(IPlatform* platform) { _platform = platform; }
    rx::Observable<Flicked> onFlicked() const { return _onFlicked.AsObservable(); }
    int trackedFinger() const { return _finger; }

    void Update() override;
    void OnDisable() override;
    // The two thresholds (platform_serialization.cpp).
    void Serialize(Archive& ar);

private:
    struct Sample {
        double time;
        Vector2 position;
    };
    void Reset();
    void Finish(const IPlatform& platform, const Touch& touch, double now);

    IPlatform* _platform = nullptr;
    rx::Subject<Flicked> _onFlicked;
    int _finger = -1;
    std::vector<Sample> _history;
};

}  // namespace engine
