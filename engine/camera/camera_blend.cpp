/*
 * Computes how far a camera blend has progressed and reads blend definitions from JSON.
 */
#include "engine/camera/camera_blend.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

float CameraBlendDefinition::Weight(float elapsed) const {
    // A cut gives full weight at once, and returning here also avoids dividing by zero.
    if (time <= 0.0f) return 1.0f;
    float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    // A curve may overshoot, so its result is clamped as well as its input.
    return std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
}

std::optional<CameraBlendDefinition> CameraBlendDefinition::FromJson(const nlohmann::json& j,
                                                                     std::string& error) {
    if (!j.is_object()) {
        error = "camera blend: expected an object";
        return std::nullopt;
    }
    CameraBlendDefinition def;
    if (auto it = j.find("time"); it != j.end()) {
        if (!it->is_number()) {
            error = "camera blend: 'time' is not a number";
            return std::nullopt;
        }
        // A negative time becomes 0, which is a cut, rather than an error.
        def.time = std::max(0.0f, it->get<float>());
    }
    if (auto it = j.find("curve"); it != j.end()) {
        auto curve = AnimationCurve::FromJson(*it, error);
        if (!curve) {
            // Puts the context in front of the message the curve parser left in error.
            error = "camera blend: " + error;
            return std::nullopt;
        }
        def.curve = std::move(*curve);
    }
    return def;
}

}  // namespace engine
