/*
 * Exchanges the run's parameters with an archive by key; a renamed key would no longer match data
 * stored under the old one.
 */
#include "stage/field/fit_street_param.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void FitStreetParam::DamagePenalty::Serialize(engine::Archive& ar) {
    ar("_penaltySpdRatio", _penaltySpdRatio);
    ar("_penaltyRecoverTime", _penaltyRecoverTime);
}

void FitStreetParam::Serialize(engine::Archive& ar) {
    ar("_levelData", _levelData);
    ar("_spdChangeCurve", _spdChangeCurve);
    ar("_damagePenalty", _damagePenalty);
}
