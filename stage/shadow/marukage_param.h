// Tuning of the blob shadows: how the shadow fades with the caster's height, its
// soft edge by scale, colour, lift off the ground and a per-episode opacity factor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/math/color.h"

namespace engine {
class Archive;
}

class MarukageParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/MarukageParam";

    struct EpisodeData {
        std::string episodeSymbol;
        float transparencyRatio = 1.0f;
        void Serialize(engine::Archive& ar);
    };

    void Serialize(engine::Archive& ar);
    // Drops the cached episode entry: it is looked up again for the next stage.
    void PostLoad();
    bool Validate(std::string& reason) const;

    // clamp(transparency curve at height (clamped to its keys) x the episode's ratio, 0, 1).
    float GetTransparencyValue(float height) const;
    // clamp(soft-edge curve at max(scaleX, scaleZ) (clamped to its keys), 0, 1).
    float GetSoftEdgeValue(float scaleX, float scaleZ) const;

    float dispOffThretholdTransparency() const { return _dispOffThresholdTransparency; }
    float groundOfsY() const { return _groundOfsY; }
    engine::Color shadowColorRGB() const { return _shadowColorRGB; }

    // The entry of the running stage's episode (a default one when not listed).
    const EpisodeData& episodeData() const;

    engine::AnimationCurve _softEdgeValueCurve;
    engine::AnimationCurve _transparencyCurve;
    float _dispOffThresholdTransparency = 0.0f;
    engine::Color _shadowColorRGB{0.0f, 0.0f, 0.0f, 1.0f};
    float _groundOfsY = 0.0f;
    std::vector<EpisodeData> _episodeDatas;

private:
    // Cached per episode id, so a stage of another episode looks it up again.
    mutable std::optional<EpisodeData> _episodeDataInternal;
    mutable std::string _cachedEpisode;
};
