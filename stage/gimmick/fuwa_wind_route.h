// A wind route: a point that its path tween moves along a prepared path; a
// floating Fuwa Pom follows it (its position, velocity, moving flag and blend time).
// The wind trigger (FuwaWind) starts it; relocation puts it back at its start.
#pragma once

#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class PathTween;
}

// Data asset: the route's speed over the ride and the player's blend onto it.
class FuwaWindRouteParam {
public:
    float spd() const { return _spd; }
    const engine::AnimationCurve& spdScaleCurve() const { return _spdScaleCurve; }
    float spdScaleCurveAnimTime() const { return _spdScaleCurveAnimTime; }
    float routeOnBlendTime() const { return _routeOnBlendTime; }

    void Serialize(engine::Archive& ar) {
        ar("_spd", _spd);
        ar("_spdScaleCurve", _spdScaleCurve);
        ar("_spdScaleCurveAnimTime", _spdScaleCurveAnimTime);
        ar("_routeOnBlendTime", _routeOnBlendTime);
    }

    float _spd = 1.0f;
    engine::AnimationCurve _spdScaleCurve;
    float _spdScaleCurveAnimTime = 0.0f;
    float _routeOnBlendTime = 0.0f;
};

class FuwaWindRoute : public engine::Component, public IRelocatable {
public:
    enum class State : int { None = 0, Moving = 1 };

    void StartMoving();
    void Relocate() override;

    const FuwaWindRouteParam& param() const;
    engine::Vector3 pos() const { return transform().position(); }
    engine::Vector3 moveVec() const { return _moveVec; }
    bool isMoving() const { return _state == State::Moving; }
    // The path tween's time scale now.
    float tweenTimeScale() const;

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    std::string _paramPath;
    const FuwaWindRouteParam* _param = nullptr;
    engine::Ref<engine::PathTween> _pathTween;
    engine::Vector3 _defaultLocalPos;
    float _spdScaleAnimTime = 0.0f;
    State _state = State::None;
    engine::Vector3 _moveVec;
    engine::Vector3 _prevPos;
};

// The wind trigger of a route: the player's body entering it starts the route and
// announces it on the hub (again on every entry, also while the route moves).
class FuwaWind : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar) { ar("_route", _route); }

private:
    engine::Ref<FuwaWindRoute> _route;
};
