/*
 * Turns a sound's world position into a gain and a pan relative to the listener, using distances
 * that can be overridden from JSON. Read refuses settings that would make the divisions in
 * Spatialize meaningless.
 */
#include "engine/audio/spatial.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

bool SpatialSettings::Read(const nlohmann::json& j, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!j.is_object()) return fail("document: expected an object");
    // Works on a copy, so absent fields keep their current values and a failure leaves the
    // settings untouched.
    SpatialSettings s = *this;
    for (auto [key, field] : {std::pair{"fullVolumeDistance", &s.fullVolumeDistance},
                              std::pair{"silentDistance", &s.silentDistance},
                              std::pair{"panDistance", &s.panDistance}}) {
        // Indexing a const JSON object with a missing key is undefined, so this check must come
        // first.
        if (!j.contains(key)) continue;
        const nlohmann::json& v = j[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0.0)
            return fail(std::string(key) + ": expected a number > 0");
        *field = v.get<float>();
    }
    if (s.silentDistance <= s.fullVolumeDistance)
        return fail("silentDistance: expected more than fullVolumeDistance");
    *this = s;
    return true;
}

SpatialMix Spatialize(Vector3 source, Vector3 listener, const SpatialSettings& s) {
    const float dx = source.x - listener.x;
    const float dy = source.y - listener.y;
    const float dz = source.z - listener.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    SpatialMix mix;
    if (d >= s.silentDistance) mix.gain = 0.0f;
    else if (d > s.fullVolumeDistance) mix.gain = (s.silentDistance - d) / (s.silentDistance - s.fullVolumeDistance);
    mix.pan = std::clamp(dx / s.panDistance, -1.0f, 1.0f);
    return mix;
}

}  // namespace engine
