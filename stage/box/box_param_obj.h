// Tuning shared by every coin box: the broken box's hop and the coin copies it
// throws out for show, and the coins it credits.
#pragma once

#include "engine/math/vector.h"

namespace engine {
class Archive;
}

// Plain values with defaults, read by the boxes through const accessors; Serialize can replace
// each of them.
class BoxParamObj {
public:
    // The resource path from which each box loads these parameters when it starts.
    static constexpr const char* ASSET_PATH = "Game/Param/BoxParamObj";

    void Serialize(engine::Archive& ar);

    // Added to the box's local position to give the end point of the hop.
    engine::Vector3 jumpMove() const { return _jumpMove; }
    float jumpPower() const { return _jumpPower; }
    float jumpDuration() const { return _jumpDuration; }
    int jumpBoundNum() const { return _jumpBoundNum; }
    // Zero or less throws no copies.
    int jumpCoinNum() const { return _jumpCoinNum; }
    float coinJumpDistMin() const { return _coinJumpDistMin; }
    float coinJumpDistMax() const { return _coinJumpDistMax; }
    float coinJumpPowerMin() const { return _coinJumpPowerMin; }
    float coinJumpPowerMax() const { return _coinJumpPowerMax; }
    float coinJumpDurationMin() const { return _coinJumpDurationMin; }
    float coinJumpDurationMax() const { return _coinJumpDurationMax; }
    float coinJumpEndOfsY() const { return _coinJumpEndOfsY; }
    float coinJumpRotYSpdMin() const { return _coinJumpRotYSpdMin; }
    float coinJumpRotYSpdMax() const { return _coinJumpRotYSpdMax; }
    int coinAmount() const { return _coinAmount; }

    engine::Vector3 _jumpMove;
    float _jumpPower = 0.0f;
    float _jumpDuration = 0.0f;
    // The hop values default to zero, so without data the box does not move from its place.
    int _jumpBoundNum = 0;
    // The number of copies thrown for show, separate from _coinAmount even though both start at 8.
    int _jumpCoinNum = 8;
    // Each Min and Max pair bounds a random draw made anew for every coin.
    float _coinJumpDistMin = 2.0f;
    float _coinJumpDistMax = 4.0f;
    float _coinJumpPowerMin = 3.0f;
    float _coinJumpPowerMax = 4.0f;
    float _coinJumpDurationMin = 1.5f;
    float _coinJumpDurationMax = 1.7f;
    // Negative values let the coins land below the box's position.
    float _coinJumpEndOfsY = -2.5f;
    // A rate that is multiplied by the coin's flight time: 50 over 1.5 s turns it by 75.
    float _coinJumpRotYSpdMin = 50.0f;
    float _coinJumpRotYSpdMax = 70.0f;
    // What the player is credited when the box breaks.
    int _coinAmount = 8;
};
