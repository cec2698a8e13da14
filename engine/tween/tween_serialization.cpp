// Serialized fields of the tween module's scene components.
#include <vector>

#include "engine/core/serialization.h"
#include "engine/tween/path_tween.h"

namespace engine {

// A read goes through local copies and the setters, because SetPath takes points, duration and
// space together; ease and auto-play go straight to their members. A write returns before the
// setters, leaving the path untouched.
void PathTween::Serialize(Archive& ar) {
    std::vector<Vector3> points = _points;
    float duration = _duration;
    bool local = _local;
    float scale = _timeScale;
    ar("_points", points);
    ar("_duration", duration);
    ar("_local", local);
    ar("_ease", _ease);
    ar("_autoPlay", _autoPlay);
    ar("_timeScale", scale);
    if (!ar.isReading()) return;
    SetPath(std::move(points), duration, local);
    SetTimeScale(scale);
}

}  // namespace engine
