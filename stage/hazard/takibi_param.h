// Data asset: how a bonfire's size follows the player's distance.
#pragma once

namespace engine {
class Archive;
}

class TakibiParam {
public:
    enum class Level : int { Lv1 = 0, Lv2 = 1 };

    float takibiFixDist() const { return _takibiFixDist; }
    float levelChangeIntervalDist() const { return _levelChangeIntervalDist; }
    Level finalLevel() const { return _finalLevel; }
    Level minLevel() const { return _minLevel; }
    Level maxLevel() const { return _maxLevel; }

    // The level shown at distance remDist: the final level within the fixed distance,
    // else alternating every interval with the step next to the fixed zone final.
    Level CalcLevel(float remDist) const;

    void Serialize(engine::Archive& ar);

    float _takibiFixDist = 0.0f;
    float _levelChangeIntervalDist = 1.0f;
    Level _finalLevel = Level::Lv2;
    Level _minLevel = Level::Lv1;
    Level _maxLevel = Level::Lv2;
};
