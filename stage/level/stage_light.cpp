/*
 * Overrides the serialized shadow strength with the entry for the current episode. Start asks the
 * stage manager for the symbol and passes it to ApplyEpisode.
 */
#include "stage/level/stage_light.h"

#include "engine/core/serialization.h"
#include "stage/manager/stage_manager.h"

void StageLight::OverwriteData::Serialize(engine::Archive& ar) {
    ar("episodeSymbol", episodeSymbol);
    ar("_strength", _strength);
}

void StageLight::Serialize(engine::Archive& ar) {
    ar("_overwriteData", _overwriteData);
    ar("_shadowStrength", _shadowStrength);
}

void StageLight::Start() {
    // Without a stage manager the serialized strength stays.
    if (StageManager::IsAlive()) ApplyEpisode(StageManager::Instance()->episodeSymbol());
}

bool StageLight::ApplyEpisode(const std::string& episodeSymbol) {
    for (const OverwriteData& data : _overwriteData) {
        if (data.episodeSymbol != episodeSymbol) continue;
        _shadowStrength = data._strength;
        // Stops at the first match, so later duplicates have no effect.
        return true;
    }
    return false;
}
