// Per-episode shadow strength of the stage's light: before its first frame the
// first entry naming the stage's episode sets the strength; without a match the
// light keeps its own setting.
//
// The engine has no light component yet: the light's shadow strength is kept
// here (`_shadowStrength`, as set on the scene object) for the renderer to read.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class StageLight : public engine::Component {
public:
    struct OverwriteData {
        std::string episodeSymbol;
        float _strength = 1.0f;
        void Serialize(engine::Archive& ar);
    };

    void Start() override;
    void Serialize(engine::Archive& ar);

    // Applies the first entry for the episode; false when none matches.
    bool ApplyEpisode(const std::string& episodeSymbol);
    float shadowStrength() const { return _shadowStrength; }

private:
    std::vector<OverwriteData> _overwriteData;
    float _shadowStrength = 1.0f;
};
