// AnimationCurve as a serialized field: the curve's own JSON form (an array of keys
// or {"keys": [...]}, see animation_curve.h); written as an array of key objects.
#pragma once

#include <optional>

#include "engine/anim/animation_curve.h"
#include "engine/core/serialization.h"

namespace engine {

bool ReadValue(SerializationContext& ctx, const Json& j, AnimationCurve& v, std::string& error);
void WriteValue(SerializationContext& ctx, Json& j, const AnimationCurve& v);

// A curve that may be missing: an absent field or null is no curve; written as null.
bool ReadValue(SerializationContext& ctx, const Json& j, std::optional<AnimationCurve>& v, std::string& error);
void WriteValue(SerializationContext& ctx, Json& j, const std::optional<AnimationCurve>& v);

}  // namespace engine
