// A component that plays a path tween on its own transform: restartable from
// the path's start, pausable, with its own time scale and a playing flag.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Archive;

class PathTween : public Component {
public:
    // The points after the start; the start is the position the object holds
    // when the path first plays (remembered from then on).
    void SetPath(std::vector<Vector3> points, float duration, bool local = true);
    void SetEase(Ease ease) { _ease = ease; }
    void SetAutoPlay(bool autoPlay) { _autoPlay = autoPlay; }

    // Puts the object back on the path's start and plays from the beginning.
    void Restart();
    void Pause();
    void Play();
    void SetTimeScale(float scale);
    float timeScale() const { return _timeScale; }
    // A run is under way and not paused; false once the end is reached.
    bool isPlaying() const { return _tween.isPlaying(); }
    TweenHandle tween() const { return _tween; }

    void Start() override;
    void OnDestroy() override;
    // Path, duration, space, ease, auto-play and time scale (tween_serialization.cpp).
    void Serialize(Archive& ar);

private:
    std::vector<Vector3> _points;
    float _duration = 1.0f;
    bool _local = true;
    Ease _ease = Ease::Linear;
    bool _autoPlay = false;
    float _timeScale = 1.0f;
    bool _hasOrigin = false;
    Vector3 _origin;
    TweenHandle _tween;
};

}  // namespace engine
