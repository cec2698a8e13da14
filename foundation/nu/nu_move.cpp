/*
 * Per-frame step of the tweens: an idle one returns its stored value, a running one blends with
 * the factor from Advance. When Advance returns false it has already stored the exact end value,
 * so no blend follows.
 */
#include "foundation/nu/nu_move.h"

#include "engine/math/mathf.h"

namespace Nu {

float MoveF::Update(float deltaTime) {
    if (!_isBusy) return _curValue;
    float k = 0.0f;
    if (Advance(deltaTime, k)) _curValue = _from + (_to - _from) * k;
    return _curValue;
}

engine::Vector2 MoveVector2::Update(float deltaTime) {
    if (!_isBusy) return _curValue;
    float k = 0.0f;
    if (Advance(deltaTime, k)) _curValue = engine::Vector2::Lerp(_from, _to, engine::Mathf::Clamp01(k));
    return _curValue;
}

engine::Vector3 MoveVector3::Update(float deltaTime) {
    if (!_isBusy) return _curValue;
    float k = 0.0f;
    if (Advance(deltaTime, k)) _curValue = engine::Vector3::Lerp(_from, _to, engine::Mathf::Clamp01(k));
    return _curValue;
}

}  // namespace Nu
