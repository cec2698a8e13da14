// Data asset: the dark cave's colour, how its darkness clears after a discharge
// and how the visible circle grows.
#pragma once

#include "engine/core/serialization.h"
#include "engine/math/color.h"

// Plain tuning values that BiliBiliCaveInfo reads on each update. With the zero times set below, a
// discharge clears the darkness for one update and the next restores it.
class BiliBiliCaveParam {
public:
    engine::Color defaultCaveColor() const { return _defaultDrakColor; }
    float timeToTransparencyZero() const { return _timeToTransparencyZero; }
    float transparencyZeroSustainTime() const { return _transparencyZeroSustainTime; }
    float timeToOpaque() const { return _timeToOpaque; }
    float defaultWipeSize() const { return _defaultWipeSize; }
    float maxWipeSize() const { return _maxWipeSize; }
    // Runs on the same clock as the fade and sustain times. If it is longer than their sum, say 6
    // s against 2 + 3, the circle is reset before reaching its maximum.
    float timeToMaxWipeSize() const { return _timeToMaxWipeSize; }

    void Serialize(engine::Archive& ar) {
        // The keys, including this spelling, must match the stored asset.
        ar("_defaultDrakColor", _defaultDrakColor);
        ar("_timeToTransparencyZero", _timeToTransparencyZero);
        ar("_transparencyZeroSustainTime", _transparencyZeroSustainTime);
        ar("_timeToOpaque", _timeToOpaque);
        ar("_defaultWipeSize", _defaultWipeSize);
        ar("_maxWipeSize", _maxWipeSize);
        ar("_timeToMaxWipeSize", _timeToMaxWipeSize);
    }

    engine::Color _defaultDrakColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _timeToTransparencyZero = 0.0f;
    float _transparencyZeroSustainTime = 0.0f;
    float _timeToOpaque = 0.0f;
    float _defaultWipeSize = 1.0f;
    float _maxWipeSize = 1.0f;
    float _timeToMaxWipeSize = 0.0f;
};
