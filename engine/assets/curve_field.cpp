/*
 * Reads and writes animation curves as JSON fields. The optional overloads deal with null
 * themselves and pass everything else to the plain ones. Input that fails to parse leaves the
 * target as it was.
 */
#include "engine/assets/curve_field.h"

#include <cmath>
#include <limits>

namespace engine {

bool ReadValue(SerializationContext&, const Json& j, AnimationCurve& v, std::string& error) {
    auto curve = AnimationCurve::FromJson(j, error);
    if (!curve) return false;
    v = std::move(*curve);
    return true;
}

void WriteValue(SerializationContext&, Json& j, const AnimationCurve& v) {
    // Set first, so a curve without keys is written as [] and not as null, which the optional
    // reader would take for no curve.
    j = Json::array();
    // JSON has no infinity: a stepped tangent is written as the largest float, which
    // still holds the value between keys.
    auto finite = [](float f) {
        if (std::isfinite(f)) return f;
        return f > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    };
    for (const Keyframe& k : v.keys()) {
        j.push_back({{"time", k.time},
                     {"value", k.value},
                     {"inTangent", finite(k.inTangent)},
                     {"outTangent", finite(k.outTangent)}});
    }
}

bool ReadValue(SerializationContext& ctx, const Json& j, std::optional<AnimationCurve>& v, std::string& error) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    // Parsed into a local, so that a failure does not leave `v` holding an empty curve.
    AnimationCurve curve;
    if (!ReadValue(ctx, j, curve, error)) return false;
    v = std::move(curve);
    return true;
}

void WriteValue(SerializationContext& ctx, Json& j, const std::optional<AnimationCurve>& v) {
    if (!v) {
        j = nullptr;
        return;
    }
    WriteValue(ctx, j, *v);
}

}  // namespace engine
