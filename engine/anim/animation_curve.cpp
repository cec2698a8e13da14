/*
 * Builds, edits and evaluates keyframed float curves and reads them from JSON. Evaluate finds its
 * segment by binary search, so it relies on keys sorted by time: the constructor sorts whatever it
 * is given, AddKey inserts in place, and the factories and FromJson go through the constructor.
 * Equal times are allowed and make a jump, where the later key in the list wins.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Both tangents take the chord's slope, which makes the cubic a straight line: Linear(0, 2, 2, 6)
// has slope (6 - 2) / (2 - 0) = 2. Equal times get slope 0 instead of a division by zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Zero slopes at both ends make the curve start and finish slowly: EaseInOut(0, 0, 1, 1) gives
// 0.15625 at 0.25.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Upper bound puts the new key behind those of equal time: with keys at 0 and 1, adding one at
    // 1 returns index 2, and its value then holds from time 1 on.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN has to leave here: it fails every comparison, so the search below would return end().
    if (std::isnan(time) || time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The clamps above leave a time strictly inside the range, so a later key exists and hi has a
    // key before it. With keys at 0, 1, 1, 2 and time 1, k0 is the second key at 1.
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    float span = k1.time - k0.time;
    if (!(span > 0.0f)) return k1.value;
    // Must precede the Hermite sum, where an infinite slope times a zero weight would give NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Keys
    // (0, 0) leaving at slope 4 and (2, 0) arriving flat give, at 0.5, s = 0.25, h10 = 0.140625
    // and 0.140625 * 2 * 4 = 1.125.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

namespace {

bool ReadKey(const nlohmann::json& j, int index, Keyframe& key, std::string& error) {
    std::string where = "curve key " + std::to_string(index);
    auto number = [&](const nlohmann::json& v, const char* what, float& out) {
        if (!v.is_number()) {
            error = where + ": '" + what + "' must be a number";
            return false;
        }
        out = v.get<float>();
        // Tangents pass this test too, so a curve read from JSON has no infinite, stepping ones.
        if (!std::isfinite(out)) {
            error = where + ": '" + what + "' is not finite";
            return false;
        }
        return true;
    };
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            error = where + ": an array key needs 2 or 4 numbers";
            return false;
        }
        if (!number(j[0], "time", key.time) || !number(j[1], "value", key.value)) return false;
        if (j.size() == 4 &&
            (!number(j[2], "inTangent", key.inTangent) || !number(j[3], "outTangent", key.outTangent)))
            return false;
        return true;
    }
    if (!j.is_object()) {
        error = where + ": must be an object or an array";
        return false;
    }
    // Unknown names fail, so a misspelled tangent is not silently left at 0. Omitted tangents keep
    // the 0 of Keyframe's defaults.
    for (const auto& [name, value] : j.items()) {
        float* slot = name == "time"         ? &key.time
                      : name == "value"      ? &key.value
                      : name == "inTangent"  ? &key.inTangent
                      : name == "outTangent" ? &key.outTangent
                                             : nullptr;
        if (!slot) {
            error = where + ": unknown field '" + name + "'";
            return false;
        }
        if (!number(value, name.c_str(), *slot)) return false;
    }
    if (!j.contains("time") || !j.contains("value")) {
        error = where + ": needs 'time' and 'value'";
        return false;
    }
    return true;
}

}  // namespace

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& j, std::string& error) {
    const nlohmann::json* keys = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end() || j.size() != 1) {
            error = "curve: an object curve holds exactly 'keys'";
            return std::nullopt;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        error = "curve: keys must be an array";
        return std::nullopt;
    }
    std::vector<Keyframe> out;
    out.reserve(keys->size());
    int index = 0;
    for (const auto& k : *keys) {
        Keyframe key;
        // The index in the error is the position in the JSON, before the constructor sorts. The
        // first bad key discards the whole curve.
        if (!ReadKey(k, index++, key, error)) return std::nullopt;
        out.push_back(key);
    }
    return AnimationCurve(std::move(out));
}

}  // namespace engine
