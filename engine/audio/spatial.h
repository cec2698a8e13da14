// How a sound at a world position is heard from the listener: full volume up to
// `fullVolumeDistance`, fading linearly to silence at `silentDistance`, and panned
// by its sideways (x) offset, fully to one side at `panDistance`.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector.h"

namespace engine {

struct SpatialSettings {
    float fullVolumeDistance = 8.0f;
    float silentDistance = 40.0f;
    float panDistance = 12.0f;

    // Reads the optional fields of that name; false with a message naming the field.
    bool Read(const nlohmann::json& j, std::string* error);
};

struct SpatialMix {
    float gain = 1.0f;  // 0..1
    float pan = 0.0f;   // -1 left .. 1 right
    float left() const { return pan > 0.0f ? 1.0f - pan : 1.0f; }
    float right() const { return pan < 0.0f ? 1.0f + pan : 1.0f; }
};

SpatialMix Spatialize(Vector3 source, Vector3 listener, const SpatialSettings& settings);

}  // namespace engine
