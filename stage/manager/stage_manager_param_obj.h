// Data asset: the stage's fade and result timings.
#pragma once

#include <string>

#include "engine/core/serialization.h"

// Holds three stage timings whose member initialisers serve as the defaults when no asset is
// loaded; the stage states read them through Param() for the opening fade, the exit fade and the
// goal-fit countdown.
class StageManagerParamObj {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/StageManagerParamObj";

    float fadeInTime() const { return _fadeInTime; }
    float fadeOutTime() const { return _fadeOutTime; }
    float toResultWaitTime() const { return _toResultWaitTime; }

    void Serialize(engine::Archive& ar) {
        ar("_fadeInTime", _fadeInTime);
        ar("_fadeOutTime", _fadeOutTime);
        ar("_toResultWaitTime", _toResultWaitTime);
    }
    // Zero passes, while -0.1 in a single field fails the check; reason is written only on
    // failure.
    bool Validate(std::string& reason) const {
        if (_fadeInTime < 0.0f || _fadeOutTime < 0.0f || _toResultWaitTime < 0.0f) {
            reason = "times must not be negative";
            return false;
        }
        return true;
    }

    float _fadeInTime = 0.5f;
    float _fadeOutTime = 0.5f;
    float _toResultWaitTime = 1.0f;
};
