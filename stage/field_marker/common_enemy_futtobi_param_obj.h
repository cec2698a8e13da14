// Data asset: the jump arcs of coins that burst out of a knocked-away enemy.
#pragma once

#include <string>

#include "engine/core/serialization.h"

// Carries the tuning numbers for coin jumps, mostly as minimum and maximum pairs, with defaults
// that already satisfy Validate. Serialize passes the fields to the archive by name, the getters
// hand them out, and Validate reports the first rule broken. The fields are public, so code can
// also set them directly without a check; a change must keep each minimum at or below its maximum
// and the shortest duration above zero.
class CommonEnemyFuttobiParamObj {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/CommonEnemyFuttobiParam";

    float coinJumpDistMin() const { return _coinJumpDistMin; }
    float coinJumpDistMax() const { return _coinJumpDistMax; }
    float coinJumpPowerMin() const { return _coinJumpPowerMin; }
    float coinJumpPowerMax() const { return _coinJumpPowerMax; }
    float coinJumpDurationMin() const { return _coinJumpDurationMin; }
    float coinJumpDurationMax() const { return _coinJumpDurationMax; }
    float coinJumpEndOfsY() const { return _coinJumpEndOfsY; }
    float coinJumpRotYSpdMin() const { return _coinJumpRotYSpdMin; }
    float coinJumpRotYSpdMax() const { return _coinJumpRotYSpdMax; }
    float boundRatio() const { return _boundRatio; }

    void Serialize(engine::Archive& ar);
    bool Validate(std::string& reason) const;

    float _coinJumpDistMin = 2.0f;
    float _coinJumpDistMax = 4.0f;
    float _coinJumpPowerMin = 3.0f;
    float _coinJumpPowerMax = 4.0f;
    float _coinJumpDurationMin = 1.5f;
    float _coinJumpDurationMax = 1.7f;
    float _coinJumpEndOfsY = -2.5f;
    float _coinJumpRotYSpdMin = 50.0f;
    float _coinJumpRotYSpdMax = 70.0f;
    float _boundRatio = 0.25f;
};
