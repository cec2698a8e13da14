/*
 * Runs a ride along a tweened path and measures the velocity that followers read. Start loads the
 * parameters and remembers the local start position; a trigger entry then calls StartMoving, and
 * Update adjusts the tween's speed until the tween stops playing. Relocate cancels the ride from
 * either state. The tween moves the transform, while this code only samples it.
 */
#include "stage/gimmick/fuwa_wind_route.h"

#include <algorithm>

#include "common/i_player_collision.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/path_tween.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

void FuwaWindRoute::Serialize(engine::Archive& ar) { ar("_param", _paramPath); }

const FuwaWindRouteParam& FuwaWindRoute::param() const {
    // Shared fallback, so callers can use the reference without a null check, even before Start
    // has run.
    static const FuwaWindRouteParam defaults;
    return _param != nullptr ? *_param : defaults;
}

float FuwaWindRoute::tweenTimeScale() const {
    const engine::PathTween* t = _pathTween.Get();
    return t != nullptr ? t->timeScale() : 0.0f;
}

void FuwaWindRoute::Start() {
    if (!_paramPath.empty()) _param = engine::Resources::Load<FuwaWindRouteParam>(_paramPath);
    if (_param == nullptr) engine::Log::Dev("FuwaWindRoute '" + name() + "': no route parameters");
    _pathTween = engine::Ref<engine::PathTween>(GetComponent<engine::PathTween>());
    if (_pathTween.Get() == nullptr) engine::Log::Dev("FuwaWindRoute '" + name() + "': no path tween; it never moves");
    _defaultLocalPos = transform().localPosition();
}

void FuwaWindRoute::StartMoving() {
    // Entering the trigger again mid-ride must not restart the path.
    if (_state == State::Moving) return;
    engine::PathTween* tween = _pathTween.Get();
    if (tween == nullptr) return;
    tween->Restart();
    _spdScaleAnimTime = 0.0f;
    tween->SetTimeScale(param().spd() * param().spdScaleCurve().Evaluate(0.0f));
    _state = State::Moving;
    // Sampled after the restart, so the first velocity does not span a jump back from the old end.
    _prevPos = pos();
    if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " moves");
}

void FuwaWindRoute::Update() {
    if (_state != State::Moving) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent(); hub != nullptr && hub->pause().value()) return;
    engine::PathTween* tween = _pathTween.Get();
    const float dt = world().clock().deltaTime();
    const FuwaWindRouteParam& p = param();
    // A zero curve time skips this block, which also avoids dividing by zero. With a time of 2 s,
    // 0.5 s elapsed evaluates the curve at 0.25; the last step is capped at 1.
    if (_spdScaleAnimTime < p.spdScaleCurveAnimTime()) {
        _spdScaleAnimTime += dt;
        const float t = std::min(_spdScaleAnimTime / p.spdScaleCurveAnimTime(), 1.0f);
        if (tween != nullptr) tween->SetTimeScale(p.spd() * p.spdScaleCurve().Evaluate(t));
    }
    // A frame without time keeps the last velocity.
    if (dt > 0.0f) {
        const engine::Vector3 d = pos() - _prevPos;
        _moveVec = {d.x / dt, d.y / dt, d.z / dt};
        _prevPos = pos();
    }
    // Checked after the velocity, so the final frame's movement is still measured.
    if (tween == nullptr || !tween->isPlaying()) {
        _state = State::None;
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " stops");
    }
}

void FuwaWindRoute::Relocate() {
    transform().SetLocalPosition(_defaultLocalPos);
    _state = State::None;
    if (engine::PathTween* tween = _pathTween.Get()) tween->Pause();
    _moveVec = {};
}

void FuwaWind::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    FuwaWindRoute* route = _route.Get();
    if (route == nullptr) return;
    route->StartMoving();
    // Announced after StartMoving, so a listener already sees the route moving if it could start.
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->OnNextEnterFuwaWind(route);
}
