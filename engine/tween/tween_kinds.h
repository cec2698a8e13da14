// The tween kinds behind TweenManager's factories.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// None of these clamps k: from 0 to 10, k 1.5 gives 15. At k 1 the sum can miss b by rounding,
// which is why the kinds write their end value separately.
inline float TweenLerp(float a, float b, float k) { return a + (b - a) * k; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
inline Color TweenLerp(Color a, Color b, float k) { return Color::LerpUnclamped(a, b, k); }

// A value read through a getter and written through a setter.
template <class T>
class ValueTween : public Tween {
public:
    // T selects the TweenLerp overload, so a new value type needs one, and its instantiation must
    // fit the manager's block size.
    ValueTween(TweenManager& m, std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tween(m, duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    void Begin() override {
        // Without a getter the start stays a value-initialised T, such as 0 for float.
        if (_getter) _start = _getter();
    }
    void Apply(float k, bool atEnd) override {
        if (_setter) _setter(atEnd ? _end : TweenLerp(_start, _end, k));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};

// Drives the alpha of a colour and leaves the other channels as the getter reports them at each
// write.
class AlphaTween : public Tween {
public:
    AlphaTween(TweenManager& m, std::function<Color()> getter, std::function<void(Color)> setter, float end,
               float duration);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    std::function<Color()> _getter;
    std::function<void(Color)> _setter;
    float _start = 0.0f;
    float _end;
};

// Base of the kinds that drive a transform: tied to the transform's object.
class TransformTween : public Tween {
public:
    // The transform is used here just to find its game object; no pointer to it is kept.
    TransformTween(TweenManager& m, Transform& t, float duration);

protected:
    Transform* transform() const;  // null once the object is gone

private:
    Handle _object;
};

class MoveTween : public TransformTween {
public:
    // World and Local drive the whole position; LocalX drives x alone.
    enum class Space { World, Local, LocalX };
    MoveTween(TweenManager& m, Transform& t, Space space, Vector3 end, float duration);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    Space _space;
    Vector3 _start;
    // For LocalX, y and z are replaced in Begin.
    Vector3 _end;
};

// Interpolates towards a fixed local rotation. A quaternion cannot hold whole turns;
// RotateWorldYTween keeps an angle for those.
class LocalRotateTween : public TransformTween {
public:
    LocalRotateTween(TweenManager& m, Transform& t, Quaternion end, float duration);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    Quaternion _start;
    Quaternion _end;
};

class RotateWorldYTween : public TransformTween {
public:
    RotateWorldYTween(TweenManager& m, Transform& t, float degrees, float duration);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    Quaternion _start;
    // Relative to the rotation at the start, not an absolute heading.
    float _degrees;
};

class ScaleXTween : public TransformTween {
public:
    ScaleXTween(TweenManager& m, Transform& t, float end, float duration);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    float _start = 0.0f;
    float _end;
};

// Moves along a straight line and adds hops on y, in the same space as the position.
class JumpTween : public TransformTween {
public:
    JumpTween(TweenManager& m, Transform& t, bool local, Vector3 end, float power, int numJumps, float duration);

    // The offset from the straight eased line at eased fraction k (tests, previews).
    static float HopHeight(float k, float power, int numJumps);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    // Selects parent space or world space for start, end and hop direction alike.
    bool _local;
    Vector3 _start;
    Vector3 _end;
    float _power;
    // At least 1; the constructor raises smaller values.
    int _numJumps;
};

// Swings the local rotation about its start and returns to it. The offsets are drawn once, in
// Begin, so Apply merely interpolates between them.
class ShakeRotationTween : public TransformTween {
public:
    ShakeRotationTween(TweenManager& m, Transform& t, float duration, Vector3 strength, int vibrato,
                       float randomness, bool fadeOut);

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    Quaternion _start;
    // Largest Euler offset for each axis; fading and randomness can only reduce it.
    Vector3 _strength;
    int _vibrato;
    // Kept within 0..180 and divided by 180 in Begin to give the blend factor.
    float _randomness;
    bool _fadeOut;
    std::vector<Vector3> _points;  // Euler offsets; first and last are zero
};

// Moves through the given points by distance travelled, starting from wherever the object is when
// the tween begins.
class PathMoveTween : public TransformTween {
public:
    // The points are copied into lists kept by the manager, handed back when the tween goes.
    PathMoveTween(TweenManager& m, Transform& t, std::span<const Vector3> points, float duration, bool local);
    ~PathMoveTween() override;

protected:
    void Begin() override;
    void Apply(float k, bool atEnd) override;

private:
    // Gives a default vector when the object is gone; that does no harm, since Write then does
    // nothing.
    Vector3 Read() const;
    void Write(Vector3 p) const;

    bool _local;
    std::vector<Vector3> _points;  // start point first once begun
    // Same size as _points once begun: entry i is the path length from the start to point i, so
    // the values never decrease.
    std::vector<float> _cumulative;
};

}  // namespace engine
