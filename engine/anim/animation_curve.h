// Keyframed float curve: cubic Hermite between keys, clamped to the first and
// last values outside the key range. Shared by the animator, tweens and tuning data.
//
// JSON: an array of keys, or {"keys": [...]}. A key is {"time", "value",
// "inTangent"?, "outTangent"?} or an array [time, value] / [time, value, in, out].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key; an infinite tangent holds the value (step)
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time (stable)

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Reads a curve; on failure returns nullopt and sets `error`.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& j, std::string& error);

    // 0 for an empty curve.
    float Evaluate(float time) const;

    // Inserts keeping the time order (after keys of equal time); returns its index.
    int AddKey(const Keyframe& key);

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    float startTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
