/*
 * Implements the concrete tweens: Begin captures the start state and Apply writes the state for an
 * eased fraction k. Begin has to come first, because start values, shake points and path lengths
 * are filled there. The transform kinds keep a handle and resolve it on each call, so writes stop
 * quietly once the object is gone. With atEnd, Apply writes a stored state instead of an
 * interpolated one, which leaves no rounding error behind.
 */
#include "engine/tween/tween_kinds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// ---------------------------------------------------------------- AlphaTween

AlphaTween::AlphaTween(TweenManager& m, std::function<Color()> getter, std::function<void(Color)> setter,
                       float end, float duration)
    : Tween(m, duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

void AlphaTween::Begin() {
    if (_getter) _start = _getter().a;
}

void AlphaTween::Apply(float k, bool atEnd) {
    // Both functions are needed: the colour is read afresh and just its alpha replaced, so changes
    // that other code makes to red, green and blue during the tween survive.
    if (!_getter || !_setter) return;
    Color c = _getter();
    c.a = atEnd ? _end : TweenLerp(_start, _end, k);
    _setter(c);
}

// ---------------------------------------------------------------- transforms

TransformTween::TransformTween(TweenManager& m, Transform& t, float duration)
    : Tween(m, duration), _object(t.gameObject().handle()) {
    // Tweens with a dead target are killed by the base class. _object is kept as well because the
    // base's _target is private to Tween.
    SetTargetHandle(_object);
}

Transform* TransformTween::transform() const {
    // dynamic_cast passes null through and also gives null for an object of another type, so
    // callers need a single check.
    auto* o = dynamic_cast<GameObject*>(HandleTable::Resolve(_object));
    return o ? &o->transform() : nullptr;
}

MoveTween::MoveTween(TweenManager& m, Transform& t, Space space, Vector3 end, float duration)
    : TransformTween(m, t, duration), _space(space), _end(end) {}

void MoveTween::Begin() {
    if (Transform* t = transform()) _start = _space == Space::World ? t->position() : t->localPosition();
    // LocalMoveX passes 0 for y and z; taking them from the start turns _end into a full local
    // position.
    if (_space == Space::LocalX) _end = {_end.x, _start.y, _start.z};
}

void MoveTween::Apply(float k, bool atEnd) {
    Transform* t = transform();
    if (t == nullptr) return;
    Vector3 p = atEnd ? _end : TweenLerp(_start, _end, k);
    switch (_space) {
        case Space::World: t->SetPosition(p); break;
        case Space::Local: t->SetLocalPosition(p); break;
        case Space::LocalX: {
            // y and z are read again on each write, so something else may move them while x is
            // being driven.
            Vector3 cur = t->localPosition();
            t->SetLocalPosition({p.x, cur.y, cur.z});
            break;
        }
    }
}

LocalRotateTween::LocalRotateTween(TweenManager& m, Transform& t, Quaternion end, float duration)
    : TransformTween(m, t, duration), _end(end) {}

void LocalRotateTween::Begin() {
    if (Transform* t = transform()) _start = t->localRotation();
}

void LocalRotateTween::Apply(float k, bool atEnd) {
    // Unclamped, so an ease that leaves 0..1 carries the rotation past its end.
    if (Transform* t = transform()) t->SetLocalRotation(atEnd ? _end : Quaternion::SlerpUnclamped(_start, _end, k));
}

RotateWorldYTween::RotateWorldYTween(TweenManager& m, Transform& t, float degrees, float duration)
    : TransformTween(m, t, duration), _degrees(degrees) {}

void RotateWorldYTween::Begin() {
    if (Transform* t = transform()) _start = t->rotation();
}

void RotateWorldYTween::Apply(float k, bool atEnd) {
    Transform* t = transform();
    if (t == nullptr) return;
    // The angle is measured from _start, not added up step by step, so errors do not accumulate.
    // It may exceed a full turn: 720 degrees at k 0.5 is 360.
    float deg = atEnd ? _degrees : _degrees * k;
    // Multiplying on the left applies the turn after the start rotation, hence about the world's
    // up axis and not the object's own.
    t->SetRotation(Quaternion::AngleAxis(deg, Vector3::up()) * _start);
}

ScaleXTween::ScaleXTween(TweenManager& m, Transform& t, float end, float duration)
    : TransformTween(m, t, duration), _end(end) {}

void ScaleXTween::Begin() {
    if (Transform* t = transform()) _start = t->localScale().x;
}

void ScaleXTween::Apply(float k, bool atEnd) {
    Transform* t = transform();
    if (t == nullptr) return;
    Vector3 s = t->localScale();
    s.x = atEnd ? _end : TweenLerp(_start, _end, k);
    t->SetLocalScale(s);
}

// ---------------------------------------------------------------- jump

JumpTween::JumpTween(TweenManager& m, Transform& t, bool local, Vector3 end, float power, int numJumps,
                     float duration)
    : TransformTween(m, t, duration), _local(local), _end(end), _power(power), _numJumps(numJumps < 1 ? 1 : numJumps) {}

// Splits k into equal hops, each a parabola that is 0 at both ends and reaches power in the
// middle. With 2 jumps and power 3, k 0.25 gives p 0.5, q 0.5 and height 3, while k 0.5 gives q 0
// and a landing.
float JumpTween::HopHeight(float k, float power, int numJumps) {
    if (numJumps < 1) numJumps = 1;
    float p = k * static_cast<float>(numJumps);
    float q = p - std::floor(p);  // fraction within the current hop
    // Outside 0..1 the fraction would begin another hop: k 1.1 with 2 jumps gives q 0.2. The
    // height is held at 0 there.
    if (k >= 1.0f || k <= 0.0f) q = 0.0f;
    return power * 4.0f * q * (1.0f - q);
}

void JumpTween::Begin() {
    if (Transform* t = transform()) _start = _local ? t->localPosition() : t->position();
}

void JumpTween::Apply(float k, bool atEnd) {
    Transform* t = transform();
    if (t == nullptr) return;
    Vector3 p = _end;
    if (!atEnd) {
        p = TweenLerp(_start, _end, k);
        p.y += HopHeight(k, _power, _numJumps);
    }
    if (_local) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
}

// ---------------------------------------------------------------- rotation shake

ShakeRotationTween::ShakeRotationTween(TweenManager& m, Transform& t, float duration, Vector3 strength,
                                       int vibrato, float randomness, bool fadeOut)
    : TransformTween(m, t, duration),
      _strength(strength),
      _vibrato(vibrato < 1 ? 1 : vibrato),
      _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut) {}

void ShakeRotationTween::Begin() {
    if (Transform* t = transform()) _start = t->localRotation();
    // Vibrato counts swings per second: 10 over 0.5 seconds gives 5 swings and 6 points. The
    // minimum of 2 leaves at least one inner point between the zero ends.
    int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(_vibrato) * duration())));
    Random& rng = manager().world().random();
    float r = _randomness / 180.0f;
    _points.assign(static_cast<std::size_t>(swings) + 1, Vector3::zero());
    for (int i = 1; i < swings; ++i) {
        // Fades linearly over the points; with 5 swings, point 1 keeps 0.8 of the strength and
        // point 4 keeps 0.2.
        float fade = _fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        float sign = (i % 2 == 1) ? 1.0f : -1.0f;
        auto axis = [&](float strength) {
            // r blends strict alternation (0) with a fully random swing (1). At r 0.5 an odd point
            // lands in 0..1 and an even one in -1..0. The draw happens even at r 0, so the number
            // of draws does not depend on randomness.
            float swing = sign * (1.0f - r) + r * rng.Range(-1.0f, 1.0f);
            return strength * fade * swing;
        };
        float x = axis(_strength.x);
        float y = axis(_strength.y);
        float z = axis(_strength.z);
        _points[static_cast<std::size_t>(i)] = {x, y, z};
    }
}

void ShakeRotationTween::Apply(float k, bool atEnd) {
    Transform* t = transform();
    if (t == nullptr) return;
    // A shake ends where it began. The size check also protects the subtraction of 2 below from
    // wrapping around.
    if (atEnd || _points.size() < 2) {
        t->SetLocalRotation(_start);
        return;
    }
    float segs = static_cast<float>(_points.size() - 1);
    float p = Mathf::Clamp(k, 0.0f, 1.0f) * segs;
    // At k 1, p equals segs; the limit keeps i + 1 a valid index and f becomes 1. With 6 points, k
    // 0.5 gives p 2.5, i 2 and f 0.5.
    std::size_t i = std::min(static_cast<std::size_t>(p), _points.size() - 2);
    float f = p - static_cast<float>(i);
    Vector3 e = TweenLerp(_points[i], _points[i + 1], f);
    // Multiplying on the right applies the offset in the axes of the start rotation.
    t->SetLocalRotation(_start * Quaternion::Euler(e));
}

// ---------------------------------------------------------------- path

PathMoveTween::PathMoveTween(TweenManager& m, Transform& t, std::span<const Vector3> points, float duration,
                             bool local)
    : TransformTween(m, t, duration),
      _local(local),
      _points(m.TakePointList(points.size() + 1)),  // room for the start point too
      _cumulative(m.TakeLengthList(points.size() + 1)) {
    _points.assign(points.begin(), points.end());
}

// Hands the lists back, so the manager and its list stores must still exist when a path tween is
// destroyed.
PathMoveTween::~PathMoveTween() {
    manager().GivePointList(std::move(_points));
    manager().GiveLengthList(std::move(_cumulative));
}

Vector3 PathMoveTween::Read() const {
    Transform* t = transform();
    if (t == nullptr) return {};
    return _local ? t->localPosition() : t->position();
}

void PathMoveTween::Write(Vector3 p) const {
    Transform* t = transform();
    if (t == nullptr) return;
    if (_local) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
}

// Puts the current position in front and records the distance along the path to each point: legs
// of 3 and 1 give 0, 3, 4. It must run once, as another run would insert a second start point.
void PathMoveTween::Begin() {
    _points.insert(_points.begin(), Read());
    _cumulative.assign(_points.size(), 0.0f);
    for (std::size_t i = 1; i < _points.size(); ++i) {
        _cumulative[i] = _cumulative[i - 1] + Vector3::Distance(_points[i - 1], _points[i]);
    }
}

void PathMoveTween::Apply(float k, bool atEnd) {
    if (_points.empty()) return;
    float total = _cumulative.back();
    // A path without length, such as one whose points all coincide, goes straight to its last
    // point and avoids dividing by zero.
    if (atEnd || total <= 0.0f) {
        Write(_points.back());
        return;
    }
    // k is a share of the length, not of the point count, so long and short legs are travelled at
    // the same speed. With lengths 0, 3, 4, k 0.875 gives d 3.5, i 2 and f 0.5. The clamp keeps an
    // overshooting ease on the path.
    float d = Mathf::Clamp(k, 0.0f, 1.0f) * total;
    std::size_t i = 1;
    while (i + 1 < _points.size() && _cumulative[i] < d) ++i;
    float segLen = _cumulative[i] - _cumulative[i - 1];
    float f = segLen > 0.0f ? (d - _cumulative[i - 1]) / segLen : 1.0f;
    Write(TweenLerp(_points[i - 1], _points[i], f));
}

}  // namespace engine
