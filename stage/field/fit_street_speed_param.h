// The displayed speed (km/h) per speed level and the rate of each form (data
// asset "Game/Param/LoopStage/FitStreetSpeedParam").
#pragma once

#include <array>
#include <vector>

#include "common/player_type.h"

namespace engine {
class Archive;
}

class FitStreetSpeedParam {
public:
    static constexpr const char* kAssetPath = "Game/Param/LoopStage/FitStreetSpeedParam";
    static constexpr int kFormCount = 13;

    // floor(speed of the level (clamped into the list) × the form's rate), rounded
    // down to a multiple of 10; 0 for an empty list or a form out of range.
    int GetSpeed(int level, int playerType) const;

    void Serialize(engine::Archive& ar);
    // Builds the rate table in form order.
    void PostLoad();

    std::vector<int> _speedList;
    float _rateNormal = 1.0f, _rateMacho = 1.0f, _rateByun = 1.0f, _rateNoro = 1.0f, _rateKachi = 1.0f,
          _rateChapu = 1.0f, _rateBiri = 1.0f, _rateBomb = 1.0f, _rateFuwa = 1.0f, _ratePito = 1.0f,
          _rateByon = 1.0f, _rateGyu = 1.0f, _rateMaki = 1.0f;

private:
    std::array<float, kFormCount> RateTable() const;

    std::array<float, kFormCount> _rateTbl{};
    bool _built = false;
};
