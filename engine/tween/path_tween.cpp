/*
 * Runs one path tween at a time on the component's own transform, replacing the old run at each
 * restart and keeping the settings between runs.
 */
#include "engine/tween/path_tween.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void PathTween::SetPath(std::vector<Vector3> points, float duration, bool local) {
    _points = std::move(points);
    _duration = duration;
    // The origin is stored in one space only, so a change of space discards it and the next
    // Restart captures it again.
    if (_local != local) _hasOrigin = false;
    _local = local;
}

void PathTween::Restart() {
    Transform& t = transform();
    if (!_hasOrigin) {
        _origin = _local ? t.localPosition() : t.position();
        _hasOrigin = true;
    }
    _tween.Kill();
    if (_local) {
        t.SetLocalPosition(_origin);
    } else {
        t.SetPosition(_origin);
    }
    _tween = TweenManager::Of(world()).Path(t, _points, _duration, _local);
    // Ease and scale are applied again because each restart creates a new tween.
    _tween.SetEase(_ease).SetTimeScale(_timeScale);
}

void PathTween::Pause() { _tween.Pause(); }

void PathTween::Play() { _tween.Play(); }

void PathTween::SetTimeScale(float scale) {
    _timeScale = scale > 0.0f ? scale : 0.0f;
    _tween.SetTimeScale(_timeScale);
}

void PathTween::Start() {
    if (_autoPlay) Restart();
}

void PathTween::OnDestroy() { _tween.Kill(); }

}  // namespace engine
