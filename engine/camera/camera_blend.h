// How the brain moves from one live virtual camera to the next: a time and a
// curve over normalised time (0..1 -> weight of the new camera). Time 0 cuts.
//
// JSON: {"time": 1.5, "curve": <AnimationCurve>} (both optional).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_curve.h"

namespace engine {

struct CameraBlendDefinition {
    static constexpr float kDefaultTime = 2.0f;

    float time = kDefaultTime;
    AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    static CameraBlendDefinition Cut() { return {0.0f, AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)}; }
    // Weight of the new camera after `elapsed` seconds, clamped to 0..1.
    float Weight(float elapsed) const;

    static std::optional<CameraBlendDefinition> FromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace engine
